// Doubles the descriptor tests hand to the run time: an output object of
// the language that collects what is written through it as text, and a
// memory profiler's contexts builder that records what it is told.
#pragma once

#include <string>
#include <vector>

#include "runtime/kernel/memoryProfile.h"

namespace ZRK::RunTime::testing {

// An object whose tenth operation (the variable-argument write) appends
// each value: strings and characters as themselves, integers in decimal,
// pointers as "ptr", anything else as "?". One at a time.
class OutputObjectFake {
 public:
  OutputObjectFake();
  ~OutputObjectFake();
  OutputObjectFake(const OutputObjectFake&) = delete;
  OutputObjectFake& operator=(const OutputObjectFake&) = delete;

  const void* object() const { return &methods_; }
  std::u16string text;

 private:
  const void* const* methods_;
};

// Each call as one line: "term|scope|line:column|type|module",
// "fact|kind|name|line:column|database|module",
// "object|class|line:column|interface|module".
struct ContextsBuilderFake {
  ContextsBuilderFake();
  ZRK::Kernel::IPredefinedContextsBuilder builder;  // first: the builder is the fake
  std::vector<std::u16string> calls;
  std::vector<uintptr_t> keys;
};

}  // namespace ZRK::RunTime::testing
