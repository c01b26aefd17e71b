// The internal printer, for compiler developers: the base printout with
// the last-call mode ("[FinalCall] ", "[TailCall] ") before each call, the
// flow pattern of each predicate call in a comment after it, a table of
// each clause's variables with their types, and unbound type
// meta-variables with the number type analysis knows them by (T$7).
#pragma once

#include <string>
#include <vector>

#include "compiler/Support/eTreePP.h"

namespace zrk::compiler {

class variableInfo;

class eTreePP_internal : public eTreePP {
 public:
  explicit eTreePP_internal(ppStream::Sink sink) : eTreePP(std::move(sink)) {}
  explicit eTreePP_internal(ppStream& stream) : eTreePP(stream) {}

  void pp_eClause(const eClause* clause) override;
  void pp_eTerm_cb(eTerm_pp callback, const eTerm* term) override;
  void pp_eTypeMetaVariable(eTypeMetaVariableInfo* info, std::u16string_view name, uint32_t number) override;

 private:
  void lpp_FlowPatternIfAny_eTerm(const eTerm* term);
  void lpp_TableOfVariables(const eClause* clause);
  void lpp_FlowClause(const eClauseInfo& info);
  void saveVarInfo_eLocation(const eLocation* location);

  struct var {
    variableInfo* variable;
    std::u16string text;
  };
  // The display texts of the variables met in the clause being printed,
  // in the order each was last recorded.
  std::vector<var> variables_;
};

}  // namespace zrk::compiler
