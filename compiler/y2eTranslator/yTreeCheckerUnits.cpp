// The walk of phase 2 over the units of a file: goals, directives,
// conditional units (both branches, whatever the condition) and scopes.
// A scope's kinds, names, parameters and construction interface are checked
// here, then its qualifiers and sections against the legality table of its
// kind; what lies inside sections goes on to yTreeCheckerDeclarations.cpp.
#include <algorithm>
#include <array>

#include "compiler/api/embeddedNames.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "compiler/y2eTranslator/yTreeCheckerDeclarations.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::yTreeChecker {

using namespace yTree;

namespace {

// The legality table: the word of each section kind and whether an
// interface, a class declaration and an implementation admit it. Rows in
// the declaration order of `section`.
struct SectionRow {
  section kind;
  std::u16string_view word;
  bool inInterface, inClass, inImplement;
};
constexpr std::array<SectionRow, 14> sectionTable = {{
    {section::supportsSection, u"supports", true, false, true},
    {section::inheritsSection, u"inherits", false, false, true},
    {section::openSection, u"open", true, true, true},
    {section::domainsSection, u"domains", true, true, true},
    {section::constantsSection, u"constants", true, true, true},
    {section::factsSection, u"facts", false, false, true},
    {section::predicatesSection, u"predicates", true, true, true},
    {section::constructorsSection, u"constructors", false, true, true},
    {section::clausesSection, u"clauses", false, false, true},
    {section::propertiesSection, u"properties", true, true, true},
    {section::delegateSection, u"delegate", false, false, true},
    {section::predicateFromSection, u"predicates from", true, false, false},
    {section::propertyFromSection, u"properties from", true, false, false},
    {section::resolveSection, u"resolve", false, false, true},
}};
// section2Message indexes the table by kind.
constexpr bool rowsInDeclarationOrder() {
  for (size_t i = 0; i < sectionTable.size(); ++i)
    if (static_cast<size_t>(sectionTable[i].kind) != i) return false;
  return true;
}
static_assert(rowsInDeclarationOrder());

using Admitted = std::vector<section>;

void check_yUnitList(Compilation& c, List<const yUnit*> units);
void check_yScopeBody(Compilation& c, List<const ySection*> sections, const yScopeKind* kind, const Admitted& admitted);

// --- goals, directives and conditions

void check_yUnit_Goal(Compilation& c, cursor* at, const yTerm* body) {
  if (body->kind == yTerm::Kind::noTerm) reportError(c, at, MessageKind::emptyGoalClause);
}

void check_OutsideScopeDirective(Compilation& c, const yCompilerDirective* directive) {
  using D = yCompilerDirective;
  if (auto include = directive->as<D::directiveInclude>())
    check_ExpectedStringLiteral(c, include->file);
  else if (auto options = directive->as<D::directiveOptions>())
    check_ExpectedStringLiteral(c, options->options);
  else if (auto externally = directive->as<D::directiveExternally>())
    check_yDirectiveExternallySubject_list(c, externally->subjects);
}

// Inside a scope only the error, message and requires directives stand.
void check_yUnit_Directive(Compilation& c, const yCompilerDirective* directive, bool insideScope) {
  using D = yCompilerDirective;
  if (auto error = directive->as<D::directiveError>()) {
    check_ExpectedStringLiteral(c, error->text);
  } else if (auto text = directive->as<D::directiveMessage>()) {
    check_ExpectedStringLiteral(c, text->text);
  } else if (auto require = directive->as<D::directiveRequire>()) {
    check_ExpectedStringLiteral(c, require->file);
    check_ExpectedStringLiteral_list(c, require->alternatives);
  } else if (insideScope) {
    reportError(c, yTools::_getCursor_yCompilerDirective(directive), MessageKind::syntaxError);
  } else {
    check_OutsideScopeDirective(c, directive);
  }
}

void check_yConditionalUnitExpression(Compilation& c, const yConditionalUnitExpression* condition) {
  auto directive = condition->as<yConditionalUnitExpression::ifDirective>();
  if (directive && directive->directive->kind != yCompilerDirective::Kind::directiveExport)
    reportError(c, yTools::_getCursor_yCompilerDirective(directive->directive), MessageKind::tokenExpected,
                {u"#export"});
}

// --- scope headers

void validate_ScopeKinds(Compilation& c, const yScopeKind* opening, const yScopeKind* closing) {
  if (yTools::isSameScopeKind(opening, closing)) return;
  reportError(c, yTools::_getCursor_yScopeKind(closing), MessageKind::tokenExpected,
              {yTools::_yScopeKind2Message(opening, false)});
  reportSeeAlso(c, yTools::_getCursor_yScopeKind(opening));
}

void validate_yName_ForReservedNames(Compilation& c, const yName* name) {
  if (embeddedNames::isNameOfPredefinedInterface(name->identity))
    reportError(c, name->cursor, MessageKind::nameIsReserved, {std::u16string(name->text)});
}

void ensureNoNameSpace(Compilation& c, List<const yName*> path) {
  if (!path.empty()) reportError(c, path.front()->cursor, MessageKind::syntaxError);
}

// The closing name as written must be the opening one, letter case included.
void ensureSameName(Compilation& c, const yName* opening, const yName* closing) {
  if (opening->text == closing->text) return;
  reportError(c, closing->cursor, MessageKind::invalidEndScopeName,
              {std::u16string(closing->text), std::u16string(opening->text)});
  reportSeeAlso(c, opening->cursor);
}

void ensureNoParameters(Compilation& c, List<const yTypeExpression*> typeArguments, const yName* closing) {
  if (!typeArguments.empty())
    reportError(c, yTools::_getCursor_yTypeExpression(typeArguments.front()), MessageKind::endScopeApplication,
                {std::u16string(closing->text)});
}

void validate_ConstructionInterfaceOpt(Compilation& c, const yScopeExprOpt* constructionType,
                                       const yScopeKind* opening) {
  auto defined = constructionType->as<yScopeExprOpt::definedScopeExpr>();
  if (defined && opening->kind != yScopeKind::Kind::classKind)
    reportError(c, defined->scope->name->cursor, MessageKind::illegalConstructionInterface);
}

// --- sections

void validate_ScopeSectionLegality(Compilation& c, section kind, cursor* at, const Admitted& admitted) {
  if (std::find(admitted.begin(), admitted.end(), kind) == admitted.end())
    reportError(c, at, MessageKind::illegalScopeSection, {std::u16string(section2Message(kind))});
}

void check_yScopeQualifier(Compilation& c, const yScopeQualifier* qualifier, const Admitted& admitted) {
  using Q = yScopeQualifier;
  if (auto supports = qualifier->as<Q::supportedInterfaces>())
    validate_ScopeSectionLegality(c, section::supportsSection, supports->cursor, admitted);
  else if (auto inherits = qualifier->as<Q::inheritedClasses>())
    validate_ScopeSectionLegality(c, section::inheritsSection, inherits->cursor, admitted);
  else
    validate_ScopeSectionLegality(c, section::openSection, qualifier->as<Q::openedScopes>()->cursor, admitted);
}

// The class qualifier stands only in an implementation.
bool isSectionQuqlifierLegalForScope(const ySectionQualifier* qualifier, const yScopeKind* kind) {
  return qualifier->kind == ySectionQualifier::Kind::noSectionQualifier ||
         kind->kind == yScopeKind::Kind::implementKind;
}

void check_ySectionQualifier(Compilation& c, const ySectionQualifier* qualifier, const yScopeKind* kind) {
  if (isSectionQuqlifierLegalForScope(qualifier, kind)) return;
  reportError(c, yTools::_getCursor_ySectionQualifier(qualifier), MessageKind::illegalSectionQualifier,
              {yTools::_ySectionQualifier2Message(qualifier)});
  reportSeeAlso(c, yTools::_getCursor_yScopeKind(kind));
}

void check_ySection(Compilation& c, const ySection* item, const yScopeKind* kind, const Admitted& admitted) {
  using S = ySection;
  switch (item->kind) {
    case S::Kind::domainsSection: {
      auto s = item->as<S::domainsSection>();
      validate_ScopeSectionLegality(c, section::domainsSection, s->cursor, admitted);
      check_yDomainDeclaration_list(c, s->declarations);
      break;
    }
    case S::Kind::constantsSection:
      validate_ScopeSectionLegality(c, section::constantsSection, item->as<S::constantsSection>()->cursor, admitted);
      break;
    case S::Kind::factsSection: {
      auto s = item->as<S::factsSection>();
      validate_ScopeSectionLegality(c, section::factsSection, s->cursor, admitted);
      check_ySectionQualifier(c, s->qualifier, kind);
      break;
    }
    case S::Kind::predicatesSection: {
      auto s = item->as<S::predicatesSection>();
      validate_ScopeSectionLegality(c, section::predicatesSection, s->cursor, admitted);
      check_ySectionQualifier(c, s->qualifier, kind);
      check_yPredicateDeclaration_list(c, s->declarations, context::ctx_PredicateDeclaration);
      break;
    }
    case S::Kind::constructorsSection: {
      auto s = item->as<S::constructorsSection>();
      validate_ScopeSectionLegality(c, section::constructorsSection, s->cursor, admitted);
      check_yPredicateDeclaration_list(c, s->declarations, context::ctx_ConstructorDeclaration);
      break;
    }
    case S::Kind::clausesSection:
      validate_ScopeSectionLegality(c, section::clausesSection, item->as<S::clausesSection>()->cursor, admitted);
      break;
    case S::Kind::propertiesSection: {
      auto s = item->as<S::propertiesSection>();
      validate_ScopeSectionLegality(c, section::propertiesSection, s->cursor, admitted);
      check_ySectionQualifier(c, s->qualifier, kind);
      break;
    }
    case S::Kind::predicatesFrom: {
      auto s = item->as<S::predicatesFrom>();
      validate_ScopeSectionLegality(c, section::predicateFromSection, s->cursor, admitted);
      check_yPredicatesOrPropertiesFrom_list(c, s->predicates, false);
      break;
    }
    case S::Kind::propertiesFrom: {
      auto s = item->as<S::propertiesFrom>();
      validate_ScopeSectionLegality(c, section::propertyFromSection, s->cursor, admitted);
      check_yPredicatesOrPropertiesFrom_list(c, s->properties, true);
      break;
    }
    case S::Kind::resolutions: {
      auto s = item->as<S::resolutions>();
      validate_ScopeSectionLegality(c, section::resolveSection, s->cursor, admitted);
      check_yResolution_list(c, s->resolutions);
      break;
    }
    case S::Kind::delegations: {
      auto s = item->as<S::delegations>();
      validate_ScopeSectionLegality(c, section::delegateSection, s->cursor, admitted);
      check_yDelegation_list(c, s->delegations);
      break;
    }
    case S::Kind::directiveInScope:
      check_yUnit_Directive(c, item->as<S::directiveInScope>()->directive, true);
      break;
    case S::Kind::conditionalBlock: {
      // Both branches, against the enclosing scope's kind.
      auto s = item->as<S::conditionalBlock>();
      check_yScopeBody(c, s->thenSections, kind, admitted);
      check_yScopeBody(c, s->elseSections, kind, admitted);
      break;
    }
  }
}

void check_yScopeBody(Compilation& c, List<const ySection*> sections, const yScopeKind* kind,
                      const Admitted& admitted) {
  for (const ySection* item : sections) check_ySection(c, item, kind, admitted);
}

void check_yUnit_Scope(Compilation& c, const yUnit::scope* scope) {
  validate_ScopeKinds(c, scope->beginKind, scope->endKind);
  validate_yName_ForReservedNames(c, scope->name->name);
  ensureNoNameSpace(c, scope->name->namespacePath);
  checkTypeOrScopeDeclartionParameterAll(c, scope->name->typeArguments, true);
  if (auto closing = scope->endName->as<yScopeExprOpt::definedScopeExpr>()) {
    ensureSameName(c, scope->name->name, closing->scope->name);
    ensureNoNameSpace(c, closing->scope->namespacePath);
    ensureNoParameters(c, closing->scope->typeArguments, closing->scope->name);
  }
  validate_ConstructionInterfaceOpt(c, scope->constructionType, scope->beginKind);
  Admitted admitted = getScopeLegalSections(scope->beginKind);
  for (const yScopeQualifier* qualifier : scope->qualifiers) check_yScopeQualifier(c, qualifier, admitted);
  check_yScopeBody(c, scope->sections, scope->beginKind, admitted);
}

void check_yUnit(Compilation& c, const yUnit* unit) {
  using U = yUnit;
  switch (unit->kind) {
    case U::Kind::scope:
      check_yUnit_Scope(c, unit->as<U::scope>());
      break;
    case U::Kind::zarnikGoal: {
      auto goal = unit->as<U::zarnikGoal>();
      check_yUnit_Goal(c, goal->cursor, goal->body);
      break;
    }
    case U::Kind::directiveOutsideScope:
      check_yUnit_Directive(c, unit->as<U::directiveOutsideScope>()->directive, false);
      break;
    case U::Kind::conditionalUnit: {
      auto conditional = unit->as<U::conditionalUnit>();
      check_yConditionalUnitExpression(c, conditional->condition);
      check_yUnitList(c, conditional->thenUnits);
      check_yUnitList(c, conditional->elseUnits);
      break;
    }
    case U::Kind::namespaceDeclaration:
      break;
  }
}

void check_yUnitList(Compilation& c, List<const yUnit*> units) {
  for (const yUnit* unit : units) check_yUnit(c, unit);
}

}  // namespace

void checkSyntaxTree(Compilation& c, const ySyntaxTree* tree) { check_yUnitList(c, tree->units); }

std::vector<section> getScopeLegalSections(const yScopeKind* kind) {
  std::vector<section> admitted;
  for (const SectionRow& row : sectionTable) {
    bool admits = kind->kind == yScopeKind::Kind::interfaceKind ? row.inInterface
                  : kind->kind == yScopeKind::Kind::classKind   ? row.inClass
                                                                : row.inImplement;
    if (admits) admitted.push_back(row.kind);
  }
  return admitted;
}

std::u16string_view section2Message(section kind) { return sectionTable[static_cast<size_t>(kind)].word; }

}  // namespace zrk::compiler::yTreeChecker
