// Variables become location terms; the ellipsis is checked for its place.
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

const eTerm* translateVariable(translation& t, const yVariable* variable, bool ellipsisAllowed) {
  switch (variable->kind) {
    case yVariable::Kind::variableName: {
      const yName* name = variable->as<yVariable::variableName>()->name;
      auto* location =
          make<eLocation::variableName>(t.ctx, eVariableInfo::_new(t.ctx, *name->cursor), name->identity, name->text);
      return mk_VariableTerm(t, name->cursor, location);
    }
    case yVariable::Kind::anonymousVariable: {
      const syntax::cursor* at = variable->as<yVariable::anonymousVariable>()->cursor;
      return mk_VariableTerm(t, at, make<eLocation::anonymous>(t.ctx, eVariableInfo::_new(t.ctx, *at)));
    }
    case yVariable::Kind::ellipsisVariable: {
      const syntax::cursor* at = variable->as<yVariable::ellipsisVariable>()->cursor;
      auto* location = make<eLocation::ellipsis>(t.ctx, eVariableInfo::_new(t.ctx, *at));
      check_EllipsisVariable(t, ellipsisAllowed, at);
      return mk_VariableTerm(t, at, location);
    }
  }
  __builtin_unreachable();
}

const eTerm* mk_VariableTerm(translation& t, const syntax::cursor* at, const eLocation* location) {
  return make<eTerm::location>(t.ctx, eTermInfo::_new(t.ctx, *at), location);
}

void check_EllipsisVariable(translation& t, bool ellipsisAllowed, const syntax::cursor* at) {
  if (!ellipsisAllowed) error_IllegalUseOfEllipsis(t, at);
}

void error_IllegalUseOfEllipsis(translation& t, const syntax::cursor* at) {
  yTreeChecker::reportError(t.c, at, MessageKind::illegalUseOfEllipsis);
}

const eTerm* noTerm2succeed(translation& t, const syntax::cursor* at, const eTerm* term) {
  if (!term->as<eTerm::noTerm>()) return term;
  return make<eTerm::succeedTerm>(t.ctx, eBaseTermInfo::_new_succeed(t.ctx, *at, false));
}

}  // namespace zrk::compiler::y2eTranslator
