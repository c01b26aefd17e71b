// The rewriting of reserved applications into their own terms. An
// application is rewritten only when its name is not hidden: without a
// qualification, a program declaration of the name and arity (anything
// but the built-in class's own and reserved-term declarations) keeps it an
// ordinary call; with the global qualification "::" it is always
// rewritten; with any other qualification never. Arguments are taken as
// they are: the visitor links the result, and so the arguments, after.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/reservedTerms.h"
#include "compiler/Support/message.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eBoundnessInfo.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/programPointTerm.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::reservedTermsRewriter {

namespace {

enum class where : uint8_t { formula, expression, either };

struct reservedName {
  std::u16string_view key;
  int32_t arity;
  where context;
};

// The reserved names by key (lower case), arity and the context they are
// reserved in; another arity or context is an ordinary application.
constexpr reservedName reservedTable[] = {
    {u"assert", 1, where::formula},
    {u"asserta", 1, where::formula},
    {u"assertz", 1, where::formula},
    {u"retract", 1, where::either},
    {u"retractall", 1, where::formula},
    {u"iserroneous", 1, where::formula},
    {u"fail", 0, where::formula},
    {u"succeed", 0, where::formula},
    {u"not", 1, where::formula},
    {u"bound", 1, where::formula},
    {u"free", 1, where::formula},
    {u"findall", 3, where::formula},
    {u"findall$2", 2, where::either},
    {u"trap", 3, where::formula},
    {u"toboolean", 1, where::expression},
    {u"convert", 2, where::expression},
    {u"tryconvert", 2, where::expression},
    {u"uncheckedconvert", 2, where::expression},
    {u"hasdomain", 2, where::either},
    {u"toterm", 2, where::expression},
    {u"trytoterm", 2, where::expression},
    {u"-", 1, where::expression},
    {u"predicate_name", 0, where::expression},
    {u"predicate_fullname", 0, where::expression},
    {u"class_name", 0, where::expression},
    {u"constant_name", 0, where::expression},
    {u"sourcefile_lineno", 0, where::expression},
    {u"sourcefile_name", 0, where::expression},
    {u"sourcefile_timestamp", 0, where::expression},
    {u"programpoint", 0, where::expression},
};

bool isDummyDeclaration(const eMemberDeclaration* declaration) {
  if (declaration->as<eMemberDeclaration::reservedTerm>()) return true;
  return embeddedScopesBuilder::isBuiltInClassDeclaration(eTools::getMemberInfo(declaration)->ownScope());
}

// The three arguments as a vector, for the rows that take them by place.
std::vector<const eTerm*> argumentsOf(List<const eTerm*> arguments) {
  return std::vector<const eTerm*>(arguments.begin(), arguments.end());
}

const eTerm* factOperation(eTreeContext& ctx, eApplicationInfo* info, const eTerm* fact, eFactOperationKind kind) {
  return eTree::make<eTerm::factOperation>(ctx, eTermInfo::_new_info(ctx, *info), fact,
                                           eTree::make<eFactLocation::noLocation>(ctx),
                                           eTools::mk_succeedTerm(ctx, *info), kind);
}

const eTerm* cutScopeOf(eTreeContext& ctx, const eTerm* goal) {
  return eTree::make<eTerm::cutScope>(ctx, eFormulaInfo::_new(ctx, eTools::getCursor_eTerm(goal)), goal);
}

// isErroneous(f): the fact variable f itself, not its value.
const eTerm* checkErroneous(eTreeContext& ctx, eApplicationInfo* info, const eTerm* argument) {
  auto* named = argument->as<eTerm::namedTerm>();
  if (!named) return nullptr;
  named->selector->info->isFactVariableOrPropertyAssign(true);
  const syntax::cursor& at = named->info->getCursor();
  const eTerm* anonymous =
      eTree::make<eTerm::location>(ctx, eTermInfo::_new_info(ctx, *named->info),
                                   eTree::make<eLocation::anonymous>(ctx, eVariableInfo::_new(ctx, at)));
  const eTerm* fact = eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at), argument,
                                                          eTree::makeList(ctx, {anonymous}));
  return factOperation(ctx, info, fact, eFactOperationKind::checkErroneous);
}

const eTerm* _mk_boundnessOperation(scopeLinker& linker, eBoundnessInfo* info, const eTerm* argument) {
  if (auto* location = argument->as<eTerm::location>())
    if (auto* name = location->value->as<eLocation::variableName>())
      return eTree::make<eTerm::boundnessOperation>(linker.treeContext(), info, name->info, name->symbol, name->string);
  linker.messages().errorAndContinue(eTools::getCursor_eTerm(argument).where, message(MessageKind::variableExpected));
  return eTree::make<eTerm::failTerm>(linker.treeContext(),
                                      eBaseTermInfo::_new(linker.treeContext(), info->getCursor()));
}

// trap's error variable; a fresh anonymous one after c200 when the
// argument is no variable.
const eLocation* _mustBeLocation(scopeLinker& linker, const eTerm* term) {
  if (auto* location = term->as<eTerm::location>()) return location->value;
  const syntax::cursor at = eTools::getCursor_eTerm(term);
  linker.messages().errorAndContinue(at.where, message(MessageKind::variableExpected));
  return eTree::make<eLocation::anonymous>(linker.treeContext(), eVariableInfo::_new(linker.treeContext(), at));
}

// As a goal the tested value must be a variable (c649 and a fresh
// anonymous one otherwise); as a value anything is tested.
const eTerm* hasDomain(scopeLinker& linker, eApplicationInfo* info, const eTerm* type, const eTerm* value,
                       eScopeSupport& scope, bool isExpression) {
  eTreeContext& ctx = linker.treeContext();
  auto* formula = eFormulaInfo::_new(ctx, info->getCursor());
  formula->termProducesValue(isExpression);
  const eTypeExpression* domain = _term2TypeExpression(linker, type, scope);
  if (!isExpression && !value->as<eTerm::location>()) {
    const syntax::cursor at = eTools::getCursor_eTerm(value);
    linker.messages().errorAndContinue(at.where, message(MessageKind::hasDomainMustBeVariable));
    value = eTree::make<eTerm::location>(ctx, eTermInfo::_new(ctx, at),
                                         eTree::make<eLocation::anonymous>(ctx, eVariableInfo::_new(ctx, at)));
  }
  return eTree::make<eTerm::hasDomainTerm>(ctx, formula, domain, value);
}

const eTerm* conversion(scopeLinker& linker, eConversionInfo* info, const eTerm* type, const eTerm* value,
                        eScopeSupport& scope) {
  info->isExplicitConversion(true);
  return eTree::make<eTerm::conversionOperation>(linker.treeContext(), info, _term2TypeExpression(linker, type, scope),
                                                 value);
}

std::u16string unsignedDecimal(uint64_t value) {
  std::u16string text;
  for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
  return text;
}

// -K of a numeric literal K; 2^63 negated is the least signed value, a
// larger unsigned literal is c302 and keeps its bits with the sign set.
const eTerm* negatedLiteral(scopeLinker& linker, const syntax::cursor& at, const eTerm* argument) {
  auto* constant = argument->as<eTerm::constant>();
  if (!constant) return nullptr;
  eTreeContext& ctx = linker.treeContext();
  if (auto* real = constant->literal->as<eLiteral::float_>())
    return eTree::make<eTerm::constant>(ctx, constant->info, eTree::make<eLiteral::float_>(ctx, real->value * -1.0));
  auto* integral = constant->literal->as<eLiteral::integral>();
  if (!integral) return nullptr;
  const uint64_t value = integral->value.value;
  const bool isSigned = integral->value.isSigned;
  constexpr uint64_t least = uint64_t{1} << 63;
  basicTypes::compileTimeInt_ex negated{};
  if (!isSigned && value >= least) {
    if (value > least)
      linker.messages().errorAndContinue(at.where, message(MessageKind::numericOverflow, {unsignedDecimal(value)}));
    negated = {value, true};
  } else {
    negated = {~value + 1, !isSigned};
  }
  return eTree::make<eTerm::constant>(ctx, constant->info, eTree::make<eLiteral::integral>(ctx, negated));
}

const eTerm* stringConstant(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view text) {
  return eTools::mk_StringConstant(ctx, at, text);
}

const eTerm* _tryRewriteReservedTermApp(scopeLinker& linker, eApplicationInfo* info, std::u16string_view key,
                                        List<const eTerm*> arguments, eScopeSupport& scope, bool isExpression) {
  eTreeContext& ctx = linker.treeContext();
  const syntax::cursor& at = info->getCursor();
  const std::vector<const eTerm*> a = argumentsOf(arguments);
  if (key == u"assert" || key == u"assertz") return factOperation(ctx, info, a[0], eFactOperationKind::assertionZ);
  if (key == u"asserta") return factOperation(ctx, info, a[0], eFactOperationKind::assertionA);
  if (key == u"retract") return factOperation(ctx, info, a[0], eFactOperationKind::retraction);
  if (key == u"retractall") return factOperation(ctx, info, a[0], eFactOperationKind::retractionAll);
  if (key == u"iserroneous") return checkErroneous(ctx, info, a[0]);
  if (key == u"fail") return eTree::make<eTerm::failTerm>(ctx, eBaseTermInfo::_new(ctx, at));
  if (key == u"succeed") return eTree::make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new_succeed(ctx, at, true));
  if (key == u"not") return eTree::make<eTerm::notTerm>(ctx, eFormulaInfo::_new(ctx, at), a[0]);
  if (key == u"bound") return _mk_boundnessOperation(linker, eBoundnessInfo::_new_bound(ctx, at), a[0]);
  if (key == u"free") return _mk_boundnessOperation(linker, eBoundnessInfo::_new_free(ctx, at), a[0]);
  if (key == u"findall")
    return eTree::make<eTerm::unify>(
        ctx, eUnifyTermInfo::_new(ctx, at, false), a[2],
        eTree::make<eTerm::findallOperation>(ctx, eTermInfo::_new_info(ctx, *info), a[0], cutScopeOf(ctx, a[1])));
  if (key == u"findall$2") {
    if (!isExpression) linker.messages().errorAndContinue(at.where, message(MessageKind::exprInsteadOfFormula));
    return eTree::make<eTerm::findallOperation>(ctx, eTermInfo::_new_info(ctx, *info), a[0], cutScopeOf(ctx, a[1]));
  }
  if (key == u"trap")
    return eTree::make<eTerm::trapTerm>(ctx, eFormulaInfo::_new(ctx, at), a[0], _mustBeLocation(linker, a[1]), a[2]);
  if (key == u"toboolean") return eTree::make<eTerm::toBooleanOperation>(ctx, eTermInfo::_new_info(ctx, *info), a[0]);
  if (key == u"convert") return conversion(linker, eConversionInfo::_new_Convert(ctx, at), a[0], a[1], scope);
  if (key == u"tryconvert") return conversion(linker, eConversionInfo::_new_TryConvert(ctx, at), a[0], a[1], scope);
  if (key == u"uncheckedconvert")
    return conversion(linker, eConversionInfo::_new_UncheckedConvert(ctx, at), a[0], a[1], scope);
  if (key == u"hasdomain") return hasDomain(linker, info, a[0], a[1], scope, isExpression);
  if (key == u"-") return negatedLiteral(linker, at, a[0]);
  if (key == u"predicate_name") return stringConstant(ctx, at, semantics::_getPredicateName(linker, at));
  if (key == u"predicate_fullname") return stringConstant(ctx, at, semantics::_getPredicateFullName(linker, at, scope));
  if (key == u"class_name") return stringConstant(ctx, at, semantics::_getClassName(linker, scope));
  if (key == u"sourcefile_name") return stringConstant(ctx, at, semantics::_getSourceFileName(linker, at));
  if (key == u"sourcefile_timestamp") return stringConstant(ctx, at, semantics::_getSourceFileTimeStamp(linker, at));
  if (key == u"constant_name") return stringConstant(ctx, at, semantics::_getConstantName(linker, at));
  if (key == u"sourcefile_lineno") return eTools::mk_IntegralConstant(ctx, at, eTools::getSourceLineNoAndPos(at).first);
  if (key == u"programpoint") return semantics::_tryCreateProgramPointTerm_withCheck(linker, info, scope);
  return nullptr;
}

// toTerm(T, V) and tryToTerm(T, V): the same application of V alone, the
// type T its fixed return type (linked when the visitor goes on).
const eTerm* _tryRewriteReservedTermApp2(scopeLinker& linker, eApplicationInfo* info, std::u16string_view key,
                                         const eTerm* functor, List<const eTerm*> arguments, eScopeSupport& scope) {
  if (key != u"toterm" && key != u"trytoterm") return nullptr;
  info->fixedReturnTypeOpt(_term2TypeExpression(linker, arguments.front(), scope));
  return eTree::make<eTerm::termApplication>(linker.treeContext(), info, functor,
                                             eTree::makeList(linker.treeContext(), {arguments.tail().front()}));
}

bool shouldBeRewritten(const eScopeExprOpt* qualifier, Symbol key, int32_t arity, eScope& scope) {
  if (qualifier->as<eScopeExprOpt::scope>()) return isGlobal_ScopeExprOpt(qualifier);
  return !isLookUpSuccess(key, arity, scope);
}

}  // namespace

bool isReservedPredicate(Symbol key, int32_t arity, bool isExpression) {
  for (const reservedName& row : reservedTable) {
    if (row.key != key.text() || row.arity != arity) continue;
    return row.context == where::either || (row.context == where::expression) == isExpression;
  }
  return false;
}

// The translation names the "::" qualification "global" with no written
// name; the global class itself is "_global".
bool isGlobal_ScopeExprOpt(const eScopeExprOpt* qualifier) {
  auto* scope = qualifier->as<eScopeExprOpt::scope>();
  if (!scope || !scope->value->arguments.empty()) return false;
  const std::u16string_view key = scope->value->symbol.text();
  return key == u"_global" || (key == u"global" && scope->value->string.empty() && scope->value->namespace_.empty());
}

bool isLookUpSuccess(Symbol key, int32_t arity, eScope& scope) {
  auto* support = dynamic_cast<eScopeSupport*>(&scope);
  if (!support) return false;
  lookUpIdent ident{key, arity,
                    lookUpKind::nodomain(returnKind::noMatterReturnKind, parenthesesKind::noMatterParenthesKind,
                                         isObjectKind::noMatterIsObject),
                    reportError::none()};
  for (const eMemberDeclaration* declaration : support->lookUp(ident))
    if (!isDummyDeclaration(declaration)) return true;
  return false;
}

const eTerm* _tryRewriteTermApplication(scopeLinker& linker, eApplicationInfo* info, const eTerm* functor,
                                        List<const eTerm*> arguments, bool isExpression, int32_t arity,
                                        eScopeSupport& scope) {
  auto* named = functor->as<eTerm::namedTerm>();
  if (!named) return nullptr;
  const Symbol key = named->selector->symbol;
  if (!isReservedPredicate(key, arity, isExpression)) return nullptr;
  if (!shouldBeRewritten(named->scope, key, arity, scope)) return nullptr;
  if (const eTerm* rewritten = _tryRewriteReservedTermApp(linker, info, key.text(), arguments, scope, isExpression))
    return rewritten;
  return _tryRewriteReservedTermApp2(linker, info, key.text(), functor, arguments, scope);
}

// The fact variable's own scope decides whether programPoint is the
// program's own; a qualification other than "::" is not examined here.
void maybeRewriteFactInitValue(eTreeContext& ctx, eFactInfo& fact) {
  if (!fact.isFactVariable() || !fact.initValue()) return;
  auto* application = fact.initValue()->as<eTerm::termApplication>();
  if (!application || !application->arguments.empty()) return;
  auto* named = application->function->as<eTerm::namedTerm>();
  if (!named || named->selector->symbol.text() != u"programpoint") return;
  if (!isGlobal_ScopeExprOpt(named->scope) && isLookUpSuccess(named->selector->symbol, 0, fact.ownScope())) return;
  fact.initValue(
      eTools::mk_programPointTerm(ctx, application->info->getCursor(), fact.originalName(), fact.ownScope()));
}

}  // namespace zrk::compiler::reservedTermsRewriter
