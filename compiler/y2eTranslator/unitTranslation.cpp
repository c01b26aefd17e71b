// The top level of a file: the dispatch of each unit, namespace
// declarations and the namespace in force, the namespace check after a
// conditional block, and the scope names and references every other step
// uses.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Conditional/conditionalUnits.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace {

constexpr std::u16string_view rootName = u"\\";

bool isRootName(const yTree::yName* name) { return name->identity == intern(rootName); }

// The cursor after the scope's end keyword: its name's when one is written.
const syntax::cursor& endCursor(const yTree::yUnit::scope* scope) {
  if (auto* named = scope->endName->as<yTree::yScopeExprOpt::definedScopeExpr>()) return *named->scope->name->cursor;
  return *yTree::yTools::_getCursor_yScopeKind(scope->endKind);
}

const eScopeExpr* mk_scopeApplication(translation& r, const yTree::yScopeExpr* scope,
                                      List<const eNamespaceName*> namespace_) {
  const yTree::yName* name = scope->name;
  return make<eScopeExpr>(r.ctx, eScopeInfo::_new(r.ctx, *name->cursor), namespace_, name->identity,
                          r.ctx.keepText(name->text), translateTypeExpression_list(r, scope->typeArguments));
}

}  // namespace

void translateUnit(y2eRun& r, const yTree::yUnit* unit, bool mainSourceUnits, List<const yTree::yUnit*> following,
                   const dependencyScopes& dependencies) {
  using U = yTree::yUnit;
  if (auto* scope = unit->as<U::scope>())
    addScope(r, scope, dependencies, endCursor(scope));
  else if (auto* goal = unit->as<U::zarnikGoal>())
    add_goal(r, goal->cursor, goal->body, goal->end);
  else if (auto* directive = unit->as<U::directiveOutsideScope>())
    translateDirectiveOutsideScope(r, directive->cursor, directive->directive, mainSourceUnits);
  else if (auto* conditional = unit->as<U::conditionalUnit>())
    translateConditionalUnit(r, conditional, following);
  else if (auto* declaration = unit->as<U::namespaceDeclaration>())
    translateNamespaceDeclaration(r, declaration->cursor, declaration->path);
}

void translateNamespaceDeclaration(y2eRun& r, const syntax::cursor*, List<const yTree::yName*> names) {
  List<const eNamespaceName*> namespace_;
  if (names.size() == 1 && isRootName(names.front())) {
    namespace_ = makeList(r.ctx.arena(), {translateNamespaceName(r.ctx, names.front())});
  } else {
    List<const eNamespaceName*> translated = translateNamespace3(r.ctx, names);
    const syntax::cursor& at = translated.empty() ? *basicTypes::_createPredefinedCursor() : translated.front()->cursor;
    namespace_ = concat(r.ctx.arena(), makeList(r.ctx.arena(), {eTools::mk_RootNamespaceName(r.ctx, at)}), translated);
  }
  r.state.currentNamespace = namespace_;
  r.unit.addNamespace(namespace_);
}

List<const eNamespaceName*> translateNamespace3(eTreeContext& ctx, List<const yTree::yName*> names) {
  ListBuilder out(ctx.arena());
  for (List<const yTree::yName*> rest = names; !rest.empty(); rest = rest.tail())
    if (!rest.tail().empty() || !isRootName(rest.front())) out.append(translateNamespaceName(ctx, rest.front()));
  return out.list<const eNamespaceName*>();
}

List<const eNamespaceName*> translateNamespace(eTreeContext& ctx, List<const yTree::yName*> names) {
  ListBuilder out(ctx.arena());
  for (const yTree::yName* name : names) out.append(translateNamespaceName(ctx, name));
  return out.list<const eNamespaceName*>();
}

const eNamespaceName* translateNamespaceName(eTreeContext& ctx, const yTree::yName* name) {
  return make<eNamespaceName>(ctx, ctx.keepCursor(*name->cursor), name->identity, ctx.keepText(name->text));
}

void checkNamespaceStructure(y2eRun& r, List<const eNamespaceName*> before, nextSignificantUnit next) {
  List<const eNamespaceName*> current = r.state.currentNamespace;
  if (eTools::isEqual_eNamespace(current, before) || !next.unit) return;
  if (auto* declaration = next.unit->as<yTree::yUnit::namespaceDeclaration>())
    if (eTools::isEqual_eNamespace(translateNamespace(r.ctx, validate_yNamespace(r.ctx, declaration->path)), current))
      return;
  r.c.messages.errorAndContinue(
      basicTypes::_getShortCursor(yTree::yTools::_getCursor_yUnit(next.unit)),
      message(MessageKind::namespaceDeclarationExpected, {eTools::namespace2Message2(current.tail())}));
}

List<const yTree::yName*> validate_yNamespace(eTreeContext& ctx, List<const yTree::yName*> names) {
  if (!names.empty() && isRootName(names.front())) return names;
  syntax::cursor* at = names.empty() ? basicTypes::_createPredefinedCursor() : names.front()->cursor;
  auto* root = ctx.arena().make<yTree::yName>(yTree::yName{at, intern(rootName), rootName});
  return concat(ctx.arena(), makeList<const yTree::yName*>(ctx.arena(), {root}), names);
}

const eScopeExpr* translateScopeExpr(translation& r, const yTree::yScopeExpr* scope) {
  const yTree::yName* name = scope->name;
  if (name->identity == intern(u"::") && scope->typeArguments.empty())
    return make<eScopeExpr>(r.ctx, eScopeInfo::_new(r.ctx, *name->cursor), List<const eNamespaceName*>{},
                            intern(u"global"), std::u16string_view{}, List<const eTypeExpression*>{});
  return mk_scopeApplication(r, scope, translateNamespace(r.ctx, scope->namespacePath));
}

List<const eScopeExpr*> translateScopeExprList(y2eRun& r, List<const yTree::yScopeExpr*> scopes) {
  ListBuilder out(r.ctx.arena());
  for (const yTree::yScopeExpr* scope : scopes) out.append(translateScopeExpr(r, scope));
  return out.list<const eScopeExpr*>();
}

const eScopeExpr* mk_ScopeNameDeclaration(y2eRun& r, const yTree::yScopeExpr* scope) {
  return mk_scopeApplication(r, scope, r.state.currentNamespace);
}

void checkInterfaceName(y2eRun& r, const eScopeExpr* name) {
  if (!name->arguments.empty() || !embeddedScopesBuilder::isBuiltinDomainName(name->symbol)) return;
  r.c.messages.errorAndContinue(name->info->getCursor().where,
                                message(MessageKind::interfaceNameEqualsToBuiltinDomain, {std::u16string(name->string)}));
}

const eScopeExpr* translateConstructionInterface(y2eRun& r, const yTree::yScopeExprOpt* scope) {
  if (auto* defined = scope->as<yTree::yScopeExprOpt::definedScopeExpr>()) return translateScopeExpr(r, defined->scope);
  return nullptr;
}

}  // namespace zrk::compiler::y2eTranslator
