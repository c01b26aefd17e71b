// The typed printer: each clause as the base printer prints it, followed
// by the terms printed in it, each with its type, in a block in braces.
// Terms printed outside a clause are listed after the next clause.
#pragma once

#include <vector>

#include "compiler/Support/eTreePP.h"

namespace zrk::compiler {

class eTreePP_type : public eTreePP {
 public:
  explicit eTreePP_type(ppStream::Sink sink) : eTreePP(std::move(sink), form::onlyImplementation) {}
  explicit eTreePP_type(ppStream& stream) : eTreePP(stream, form::onlyImplementation) {}

  void pp_eClause(const eClause* clause) override;
  void pp_eTerm_cb(eTerm_pp callback, const eTerm* term) override;

 private:
  void pp_eTerm_type(eTreeContext& ctx, const eTerm* term);

  // The terms that passed the hook since the last clause was finished, in
  // the order their printing began.
  std::vector<const eTerm*> subTerms_;
};

}  // namespace zrk::compiler
