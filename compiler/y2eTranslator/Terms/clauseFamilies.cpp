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
void initiateAnonymousPredicateNames(y2eRun& r, const eClassImplementation::clauseProperties& properties) {
  r.state.equitantPredicateName = format(
      u"%s/%d%c%c", properties.name.text(), properties.arity, properties.ellipsis == eEllipsis::ellipsis ? u'e' : u'n',
      properties.kind == basicTypes::predicateOrFunction::predicateKind ? u'p' : u'f');
}

bool isClauseForProperties(y2eRun& r, const eClassImplementation::clauseProperties& properties, const yClause* clause) {
  if (yTools::isGuardDeclaration(clause)) return false;
  eClassImplementation::clauseProperties other = getClauseProperties(r, clause);
  return other.kind == properties.kind && other.ellipsis == properties.ellipsis && other.arity == properties.arity &&
         other.name == properties.name;
}

List<const eClause*> asList(y2eRun& r, const eClassImplementation::clauseFamily& family) {
  ListBuilder clauses(r.ctx.arena());
  for (const eClause* clause : family) clauses.append(clause);
  return clauses.list<const eClause*>();
}

void errorReport_notGroupedClauses(y2eRun& r, const eClassImplementation::clauseFamily& family,
                                   const eClassImplementation::clauseFamily& earlier) {
  List<const eClause*> clauses = asList(r, family);
  r.c.messages.errorAndContinue(eTools::getCursor_eClauseFamily(clauses).where,
                                message(MessageKind::notGroupedClauses, {eTools::clauseFamily2Message(clauses)}));
  r.c.messages.seeAlso(eTools::getCursor_eClauseFamily(asList(r, earlier)).where);
}

}  // namespace

eClassImplementation::clauseProperties getClauseProperties(y2eRun& r, const yClause* clause) {
  eClassImplementation::clauseProperties properties{};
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
      r.ctx.internalError(basicTypes::_getShortCursor(name->cursor), u"%s: Unexpected guard declaration '%s'",
                          {std::u16string(u"y2eTranslator::getClauseHeadProperties"), std::u16string(name->text)});
    }
  }
  return properties;
}

void translateClauseList(y2eRun& r, List<const yClause*> clauses, eClassImplementation& implementation) {
  for (auto it = clauses.begin(); it != clauses.end();) {
    const yClause* clause = *it++;
    if (yTools::isGuardDeclaration(clause)) {
      saveGuardDeclaration_withCheck(r, clause);
      continue;
    }
    eClassImplementation::clauseProperties properties = getClauseProperties(r, clause);
    initiateAnonymousPredicateNames(r, properties);
    eClassImplementation::clauseFamily family{translateClause(r, clause)};
    while (it != clauses.end() && isClauseForProperties(r, properties, *it))
      family.push_back(translateClause(r, *it++));
    if (const eClassImplementation::clauseFamily* earlier = implementation.lookUp_ClauseFamily(properties)) {
      errorReport_notGroupedClauses(r, family, *earlier);
      continue;
    }
    implementation.addClauseFamily(family);
    checkGuardEntry_IfAny(r, family);
  }
  ensure_noGuardDeclarationRemains(r);
}

}  // namespace zrk::compiler::y2eTranslator
