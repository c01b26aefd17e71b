// Variables become location terms; the ellipsis is checked for its place.
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

const eTerm* translateVariable(y2eRun& r, const yVariable* variable, bool ellipsisAllowed) {
  switch (variable->kind) {
    case yVariable::Kind::variableName: {
      const yName* name = variable->as<yVariable::variableName>()->name;
      auto* location =
          make<eLocation::variableName>(r.ctx, eVariableInfo::_new(r.ctx, *name->cursor), name->identity, name->text);
      return mk_VariableTerm(r, name->cursor, location);
    }
    case yVariable::Kind::anonymousVariable: {
      const syntax::cursor* at = variable->as<yVariable::anonymousVariable>()->cursor;
      return mk_VariableTerm(r, at, make<eLocation::anonymous>(r.ctx, eVariableInfo::_new(r.ctx, *at)));
    }
    case yVariable::Kind::ellipsisVariable: {
      const syntax::cursor* at = variable->as<yVariable::ellipsisVariable>()->cursor;
      auto* location = make<eLocation::ellipsis>(r.ctx, eVariableInfo::_new(r.ctx, *at));
      check_EllipsisVariable(r, ellipsisAllowed, at);
      return mk_VariableTerm(r, at, location);
    }
  }
  __builtin_unreachable();
}

const eTerm* mk_VariableTerm(y2eRun& r, const syntax::cursor* at, const eLocation* location) {
  return make<eTerm::location>(r.ctx, eTermInfo::_new(r.ctx, *at), location);
}

void check_EllipsisVariable(y2eRun& r, bool ellipsisAllowed, const syntax::cursor* at) {
  if (!ellipsisAllowed) error_IllegalUseOfEllipsis(r, at);
}

void error_IllegalUseOfEllipsis(y2eRun& r, const syntax::cursor* at) {
  yTreeChecker::reportError(r.c, at, MessageKind::illegalUseOfEllipsis);
}

const eTerm* noTerm2succeed(y2eRun& r, const syntax::cursor* at, const eTerm* term) {
  if (!term->as<eTerm::noTerm>()) return term;
  return make<eTerm::succeedTerm>(r.ctx, eBaseTermInfo::_new_succeed(r.ctx, *at, false));
}

}  // namespace zrk::compiler::y2eTranslator
