// The checks inside sections and directives: scope and domain parameters,
// domain, functor, predicate and constructor declarations with their modes,
// flow patterns, calling conventions and link names, resolutions,
// delegations, predicates from and properties from entries, and the
// argument forms of directives. Lists are examined element by element in
// list order, every element even after findings in earlier ones, so the
// messages come in source order.
#include "compiler/y2eTranslator/yTreeCheckerDeclarations.h"

#include <algorithm>
#include <string>

#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"
#include "foundation/format.h"

namespace zrk::compiler::yTreeChecker {

using namespace yTree;
using yTools::_getCursor_yTerm;

namespace {

// The bound message 167 names for predicate resolutions; the largest
// accepted arity is one below it.
constexpr uint32_t resolveArityBound = 4294967295u;

void invalidPredicateResolutionArity(Compilation& c, const cursor* at, uint32_t largestArity) {
  reportError(c, at, MessageKind::invalidPredicateResolutionArity, {zrk::format(u"%u", largestArity)});
}

void error_IllegalUseOfEllipsis(Compilation& c, const cursor* at) {
  reportError(c, at, MessageKind::illegalUseOfEllipsis);
}

// --- domains

void check_yDomainName(Compilation& c, const yDomainName* name) {
  if (auto application = name->as<yDomainName::domainApplication>())
    checkTypeOrScopeDeclartionParameterAll(c, application->parameters, false);
}

void check_yFunctorDeclarationList(Compilation& c, List<const yFunctorDeclaration*> functors) {
  for (const yFunctorDeclaration* functor : functors)
    for (const yFormalArgument* argument : functor->arguments)
      if (auto ellipsis = argument->as<yFormalArgument::ellipsisArg>())
        reportError(c, ellipsis->cursor, MessageKind::syntaxError);
}

void check_yDomainDefinition(Compilation& c, cursor* declarationCursor, const yDomainDefinition* definition) {
  if (auto compound = definition->as<yDomainDefinition::compound>()) {
    check_yFunctorDeclarationList(c, compound->functors);
    return;
  }
  const yTypeExpression* type = definition->as<yDomainDefinition::typeExpression>()->type;
  if (type->kind == yTypeExpression::Kind::noneTypeExpression) {
    reportError(c, declarationCursor, MessageKind::tokenExpected, {u"Type Expression"});
  } else if (auto arrow = type->as<yTypeExpression::arrowType>()) {
    // A predicate domain has at most one flow pattern.
    List<const yFlowPatternItem*> patterns = arrow->properties->flowPatterns;
    if (!patterns.empty() && !patterns.tail().empty())
      reportError(c, yTools::_getCursor_yFlowPatternItem(patterns.tail().front()), MessageKind::syntaxError);
  }
}

// --- formal arguments

void validate_EllipsisUsage(Compilation& c, const cursor* at, context where) {
  if (where == context::ctx_ReturnValue) error_IllegalUseOfEllipsis(c, at);
}

void check_yFormalArgument(Compilation& c, const yFormalArgument* argument, context where) {
  if (auto ellipsis = argument->as<yFormalArgument::ellipsisArg>()) validate_EllipsisUsage(c, ellipsis->cursor, where);
}

// An ellipsis may only be the last argument.
void check_yFormalArgument_list(Compilation& c, List<const yFormalArgument*> arguments, context where) {
  for (auto rest = arguments; !rest.empty(); rest = rest.tail()) {
    if (rest.tail().empty()) {
      check_yFormalArgument(c, rest.front(), where);
    } else if (auto ellipsis = rest.front()->as<yFormalArgument::ellipsisArg>()) {
      error_IllegalUseOfEllipsis(c, ellipsis->cursor);
    }
  }
}

void check_yReturnValue(Compilation& c, const yReturnValue* returnValue) {
  if (auto value = returnValue->as<yReturnValue::returnValue>())
    check_yFormalArgument(c, value->argument, context::ctx_ReturnValue);
}

// --- strings, constants and link names

// A name, or a name qualified by scopes to any depth; the name's form is
// not examined.
bool looksLikeConstantName(const yTerm* term) {
  while (auto qualified = term->as<yTerm::scopeQualifiedTerm>()) term = qualified->term;
  return term->kind == yTerm::Kind::namedTerm;
}

const yLiteral::string* asStringLiteral(const yTerm* term) {
  auto literal = term->as<yTerm::literal>();
  return literal ? literal->value->as<yLiteral::string>() : nullptr;
}

void validate_yTerm_StringOrConstant(Compilation& c, const yTerm* term) {
  if (auto text = asStringLiteral(term)) {
    if (text->value.empty())
      reportError(c, text->cursor, MessageKind::tokenExpected, {u"not empty string literal or constant name"});
    return;
  }
  if (!looksLikeConstantName(term))
    reportError(c, _getCursor_yTerm(term), MessageKind::stringLiteralOrConstantExpected);
}

void validate_LinkNameOpt(Compilation& c, const yTerm* linkName) {
  if (linkName->kind != yTerm::Kind::noTerm) validate_yTerm_StringOrConstant(c, linkName);
}

// --- predicate properties

void validate_PredicateModeAndCallingConventionContext(Compilation& c, const yModeWithCursor* mode,
                                                       const yCallingConvention* convention, context where) {
  if (where != context::ctx_ConstructorDeclaration) return;
  if (auto written = mode->as<yModeWithCursor::mode>())
    reportError(c, written->cursor, MessageKind::constructorDeclarationWithModeOrLanguage);
  else if (auto language = convention->as<yCallingConvention::callConvention>())
    reportError(c, language->cursor, MessageKind::constructorDeclarationWithModeOrLanguage);
}

void validate_SeveralFlowPatternsWithLinkName(Compilation& c, List<const yFlowPatternItem*> patterns,
                                              const yTerm* linkName) {
  if (linkName->kind != yTerm::Kind::noTerm && !patterns.empty() && !patterns.tail().empty())
    reportError(c, _getCursor_yTerm(linkName), MessageKind::linkNameWithSeveralFlowPatterns);
}

void validate_FlowPatternsWithoutMode(Compilation& c, List<const yFlowPatternItem*> patterns,
                                      const yModeWithCursor* mode, context where) {
  if (mode->kind != yModeWithCursor::Kind::defaultMode || where == context::ctx_ConstructorDeclaration) return;
  for (const yFlowPatternItem* item : patterns)
    if (auto pattern = item->as<yFlowPatternItem::flowPattern>())
      reportError(c, pattern->cursor, MessageKind::flowPatternWithoutMode);
}

void check_yPredicateProperty(Compilation& c, const yPredicateProperty* property, context where) {
  validate_PredicateModeAndCallingConventionContext(c, property->mode, property->callingConvention, where);
  validate_LinkNameOpt(c, property->linkName);
  validate_SeveralFlowPatternsWithLinkName(c, property->flowPatterns, property->linkName);
  validate_FlowPatternsWithoutMode(c, property->flowPatterns, property->mode, where);
}

void check_yPredicateDeclaration(Compilation& c, const yPredicateDeclaration* declaration, context where) {
  if (auto predicate = declaration->as<yPredicateDeclaration::predicate>()) {
    check_yFormalArgument_list(c, predicate->arguments, where);
    check_yReturnValue(c, predicate->returnValue);
    for (const yPredicateProperty* property : predicate->properties) check_yPredicateProperty(c, property, where);
    return;
  }
  auto instance = declaration->as<yPredicateDeclaration::predicateDomainInstance>();
  if (where == context::ctx_ConstructorDeclaration)
    reportError(c, instance->name->cursor, MessageKind::constructorDeclarationViaPredicateDomain);
  validate_LinkNameOpt(c, instance->linkName);
}

// --- resolutions

void validate_yResolveArity(Compilation& c, const yResolveArity* arity) {
  auto written = arity->as<yResolveArity::arity>();
  if (!written) return;
  std::optional<uint32_t> value = tryGetResolveArity(c.scalarTypes, written->digits);
  if (!value || *value >= resolveArityBound) invalidPredicateResolutionArity(c, written->cursor, resolveArityBound);
}

// A property is resolved as a function of no argument or as a predicate of
// one; an ellipsis is never allowed.
void check_yPredicateResolution_ForProperty(Compilation& c, bool function, const yResolveArity* arity,
                                            const yEllipsis* ellipsis) {
  if (auto dots = ellipsis->as<yEllipsis::ellipsis>()) {
    reportError(c, dots->cursor, MessageKind::syntaxError);
    return;
  }
  auto written = arity->as<yResolveArity::arity>();
  if (!written) return;
  std::optional<uint32_t> value = tryGetResolveArity(c.scalarTypes, written->digits);
  uint32_t expected = value && function ? 0 : 1;
  if (!value || *value != expected) invalidPredicateResolutionArity(c, written->cursor, expected);
}

void check_yPredicateResolution(Compilation& c, const yPredicateResolution* resolution, bool forProperties) {
  auto properties = resolution->properties->as<yPredicateResolutionProperties::predicateResolutionProperties>();
  if (!properties) return;
  if (forProperties)
    check_yPredicateResolution_ForProperty(c, properties->function, properties->arity, properties->ellipsis);
  else
    validate_yResolveArity(c, properties->arity);
}

void check_yResolution(Compilation& c, const yResolution* resolution) {
  using R = yResolution;
  switch (resolution->kind) {
    case R::Kind::interfaceResolution:
      break;
    case R::Kind::externalPredicateResolution:
      check_yPredicateResolution(c, resolution->as<R::externalPredicateResolution>()->predicate, false);
      break;
    case R::Kind::externalFromPredicateResolution: {
      auto external = resolution->as<R::externalFromPredicateResolution>();
      check_yPredicateResolution(c, external->predicate, false);
      validate_yTerm_StringOrConstant(c, external->library);
      break;
    }
    case R::Kind::fromScopePredicateResolution:
      check_yPredicateResolution(c, resolution->as<R::fromScopePredicateResolution>()->predicate, false);
      break;
    case R::Kind::renamePredicateResolution:
      check_yPredicateResolution(c, resolution->as<R::renamePredicateResolution>()->predicate, false);
      break;
  }
}

}  // namespace

std::optional<uint32_t> tryGetResolveArity(ZRK::RunTime::builder::ScalarTypes& types, std::u16string_view text) {
  // The run time's reader also takes white space, a sign and other bases;
  // an arity is written in decimal digits only.
  if (text.empty() || !std::ranges::all_of(text, [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return std::nullopt;
  return types.tryUnsigned(text);
}

void checkTypeOrScopeDeclartionParameterAll(Compilation& c, List<const yTypeExpression*> parameters,
                                            bool scopeParametersExpected) {
  for (const yTypeExpression* parameter : parameters) {
    auto variable = parameter->as<yTypeExpression::typeVariableExpression>();
    if (!variable) {
      reportError(c, yTools::_getCursor_yTypeExpression(parameter),
                  MessageKind::incorrectDomainOrScopeDeclarationParameter);
    } else if (variable->name->identity.text() == u"_") {
      reportError(c, variable->name->cursor, MessageKind::anonymousNotAllowedAsPolymorpicParam);
    } else if (variable->global != scopeParametersExpected) {
      reportError(
          c, variable->name->cursor,
          scopeParametersExpected ? MessageKind::scopeParameterExpected : MessageKind::scopeParameterNotExpected,
          {std::u16string(variable->name->text)});
    }
  }
}

void check_yDomainDeclaration_list(Compilation& c, List<const yDomainDeclaration*> domains) {
  for (const yDomainDeclaration* domain : domains) {
    check_yDomainName(c, domain->name);
    check_yDomainDefinition(c, domain->cursor, domain->definition);
  }
}

void check_yPredicateDeclaration_list(Compilation& c, List<const yPredicateDeclaration*> declarations,
                                      context declarationContext) {
  for (const yPredicateDeclaration* declaration : declarations)
    check_yPredicateDeclaration(c, declaration, declarationContext);
}

void check_yPredicatesOrPropertiesFrom_list(Compilation& c, List<const yPredicateResolution*> entries,
                                            bool forProperties) {
  for (const yPredicateResolution* entry : entries) check_yPredicateResolution(c, entry, forProperties);
}

void check_yResolution_list(Compilation& c, List<const yResolution*> resolutions) {
  for (const yResolution* resolution : resolutions) check_yResolution(c, resolution);
}

void check_yDelegation_list(Compilation& c, List<const yDelegation*> delegations) {
  for (const yDelegation* delegation : delegations)
    if (auto predicate = delegation->as<yDelegation::predicateDelegation>())
      check_yPredicateResolution(c, predicate->predicate, false);
}

void check_ExpectedStringLiteral(Compilation& c, const yTerm* term) {
  if (!asStringLiteral(term)) reportError(c, _getCursor_yTerm(term), MessageKind::stringLiteralExpected);
}

void check_ExpectedStringLiteral_list(Compilation& c, List<const yTerm*> terms) {
  for (const yTerm* term : terms) check_ExpectedStringLiteral(c, term);
}

void check_yDirectiveExternallySubject_list(Compilation& c, List<const yDirectiveExternallySubject*> subjects) {
  for (const yDirectiveExternallySubject* subject : subjects)
    if (auto fromComponent = subject->as<yDirectiveExternallySubject::externalScopeFromComponent>())
      validate_yTerm_StringOrConstant(c, fromComponent->component);
}

void checkFormalArgumentList_HasOnlyUnnamedTypeExpressions(Compilation& c, List<const yFormalArgument*> arguments) {
  for (const yFormalArgument* argument : arguments) {
    if (auto ellipsis = argument->as<yFormalArgument::ellipsisArg>()) {
      reportError(c, ellipsis->cursor, MessageKind::syntaxError);
      continue;
    }
    auto typed = argument->as<yFormalArgument::argument>();
    if (auto named = typed->parameterName->as<yParameterName::parameterName>()) {
      reportError(c, named->cursor, MessageKind::syntaxError);
      continue;
    }
    if (auto application = typed->type->as<yTypeExpression::typeApplication>())
      checkFormalArgumentList_HasOnlyUnnamedTypeExpressions(c, application->arguments);
  }
}

}  // namespace zrk::compiler::yTreeChecker
