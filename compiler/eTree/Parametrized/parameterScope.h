// The phase parameter of the visit in progress, kept by the term visitor
// or rewriter whose walk a parametrized traversal takes over: set for the
// duration of one default, so that the walk hands it back with every
// operation, and restored afterwards (an override may visit a part with
// another parameter).
#pragma once

#include "compiler/eTree/Parametrized/phaseParameter.h"

namespace zrk::compiler {

class parameterScope {
 public:
  parameterScope(phaseParameter*& current, phaseParameter& parameter) : current_(current), saved_(current) {
    current_ = &parameter;
  }
  ~parameterScope() { current_ = saved_; }
  parameterScope(const parameterScope&) = delete;
  parameterScope& operator=(const parameterScope&) = delete;

 private:
  phaseParameter*& current_;
  phaseParameter* saved_;
};

}  // namespace zrk::compiler
