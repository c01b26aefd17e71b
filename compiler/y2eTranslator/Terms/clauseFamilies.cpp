// The clauses of a section grouped into families: the runs of consecutive
// clauses of one predicate or function, by name, arity, ellipsis and kind.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/format.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;

namespace {

// Arity and ellipsis: only a last argument "..." is no argument and makes
// an ellipsis family.
std::pair<int32_t, eEllipsis> getArityAndEllipsisFromArguments(List<const yTerm*> arguments) {
  int32_t arity = 0;
  for (auto it = arguments.begin(); it != arguments.end();) {
    const yTerm* argument = *it;
    if (++it == arguments.end()) {
      auto* variable = argument->as<yTerm::variable>();
      if (variable && variable->value->as<yVariable::ellipsisVariable>()) return {arity, eEllipsis::ellipsis};
    }
    ++arity;
  }
  return {arity, eEllipsis::noEllipsis};
}

// The stem of the names of the family's anonymous predicates: name/arity,
// then e or n for the ellipsis, p or f for the kind.
void initiateAnonymousPredicateNames(translation& t, const clauseProperties& properties) {
  t.c.translator.equitantPredicateName = format(
      u"%s/%d%c%c", properties.name.text(), properties.arity, properties.ellipsis == eEllipsis::ellipsis ? u'e' : u'n',
      properties.kind == basicTypes::predicateOrFunction::predicateKind ? u'p' : u'f');
}

bool isClauseForProperties(translation& t, const clauseProperties& properties, const yClause* clause) {
  return !yTools::isGuardDeclaration(clause) && getClauseProperties(t, clause) == properties;
}

void errorReport_notGroupedClauses(translation& t, List<const eClause*> family, List<const eClause*> earlier) {
  t.c.messages.errorAndContinue(eTools::getCursor_eClauseFamily(family).where,
                                message(MessageKind::notGroupedClauses, {eTools::clauseFamily2Message(family)}));
  t.c.messages.seeAlso(eTools::getCursor_eClauseFamily(earlier).where);
}

}  // namespace

clauseProperties getClauseProperties(translation& t, const yClause* clause) {
  clauseProperties properties{};
  properties.kind = clause->value->as<yTerm::noTerm>() ? basicTypes::predicateOrFunction::predicateKind
                                                       : basicTypes::predicateOrFunction::functionKind;
  switch (clause->head->kind) {
    case yClauseHead::Kind::clauseHead: {
      auto* head = clause->head->as<yClauseHead::clauseHead>();
      properties.name = head->name->identity;
      std::tie(properties.arity, properties.ellipsis) = getArityAndEllipsisFromArguments(head->arguments);
      break;
    }
    case yClauseHead::Kind::clauseHeadWithoutArguments:
      properties.name = clause->head->as<yClauseHead::clauseHeadWithoutArguments>()->name->identity;
      properties.arity = 0;
      properties.ellipsis = eEllipsis::noEllipsis;
      break;
    case yClauseHead::Kind::clauseHead_asGuardDeclaration: {
      const yName* name = clause->head->as<yClauseHead::clauseHead_asGuardDeclaration>()->name;
      t.ctx.internalError(basicTypes::_getShortCursor(name->cursor), u"%s: Unexpected guard declaration '%s'",
                          {std::u16string(u"y2eTranslator::getClauseHeadProperties"), std::u16string(name->text)});
    }
  }
  return properties;
}

void translateClauseList(translation& t, List<const yClause*> clauses, clauseFamilyHolder& holder) {
  for (auto it = clauses.begin(); it != clauses.end();) {
    const yClause* clause = *it++;
    if (yTools::isGuardDeclaration(clause)) {
      saveGuardDeclaration_withCheck(t, clause);
      continue;
    }
    clauseProperties properties = getClauseProperties(t, clause);
    initiateAnonymousPredicateNames(t, properties);
    ListBuilder family(t.ctx.arena());
    family.append(translateClause(t, clause));
    while (it != clauses.end() && isClauseForProperties(t, properties, *it)) family.append(translateClause(t, *it++));
    List<const eClause*> made = family.list<const eClause*>();
    if (std::optional<List<const eClause*>> earlier = holder.lookUp_ClauseFamily(properties)) {
      errorReport_notGroupedClauses(t, made, *earlier);
      continue;
    }
    holder.addClauseFamily(made);
    checkGuardEntry_IfAny(t, made);
  }
  ensure_noGuardDeclarationRemains(t);
}

}  // namespace zrk::compiler::y2eTranslator
