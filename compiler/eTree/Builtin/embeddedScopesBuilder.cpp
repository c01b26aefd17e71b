#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"

#include <string>

#include "compiler/eTree/Builtin/runtimeFunctions.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/runTimeErrors.h"
#include "platform/charClass.h"
#include "platform/fileTime.h"

namespace zrk::compiler {

namespace {

using eTree::make;
using T = eTypeExpression;

// A scope's key: its name folded to lower case.
std::u16string keyOf(const eScope& scope) { return platform::toLower(scope.name); }

// The keys of the built-in domains a construction interface may not be
// named after.
constexpr std::u16string_view builtinDomainNames[] = {
    u"string",  u"string8",   u"symbol", u"char",   u"integer", u"unsigned", u"integer64",
    u"unsigned64", u"$byte", u"real",   u"real32", u"binary",  u"binarynonatomic", u"pointer",
    u"handle",  u"boolean",   u"factdb", u"compareresult", u"any"};

// The keys of the special predicates the built-in implementation resolves
// externally, with the texts of the resolutions ("errorexit" keeps its
// key as text).
struct resolutionRow {
  std::u16string_view key;
  std::u16string_view text;
};
constexpr resolutionRow externalResolutions[] = {
    {u"fail", u"fail"},
    {u"succeed", u"succeed"},
    {u"errorexit", u"errorexit"},
    {u"unify$", u"unify$"},
    {u"must_unify$", u"must_unify$"},
    {u"compare", u"compare"},
    {u"tostring", u"toString"},
    {u"tobinary", u"toBinary"},
    {u"toterm", u"toTerm"},
    {u"trytoterm", u"tryToTerm"},
    {u"toany", u"toAny"},
    {u"_create_monitor", u"_create_monitor"},
    {u"_create_entry_guard", u"_create_entry_guard"},
    {u"_enter_monitor", u"_enter_monitor"},
    {u"_enter_guarded_monitor", u"_enter_guarded_monitor"},
    {u"_leave_monitor", u"_leave_monitor"},
    {u"_close_monitor_or_guard", u"_close_monitor_or_guard"},
    {u"_set_signaled", u"_set_signaled"},
    {u"fromellipsis", u"fromEllipsis"},
    {u"toellipsis", u"toEllipsis"},
    {u"in$", u"in"},
    {u"ismember$", u"isMember$"},
    {u"getmember_nd$", u"getMember_nd$"},
};

}  // namespace

embeddedScopesBuilder::embeddedScopesBuilder(eTreeContext& ctx)
    : ctx_(ctx),
      theCursor_(*basicTypes::_createPredefinedCursor()),
      clock_([] { return platform::localCalendarTime(static_cast<platform::Moment>(platform::currentFileTime())); }) {}

embeddedScopesBuilder& embeddedScopesBuilder::_ofRun(eTreeContext& ctx) {
  if (!ctx.embeddedScopes()) ctx.embeddedScopes() = ctx.create<embeddedScopesBuilder>(ctx);
  return *ctx.embeddedScopes();
}

embeddedScopesBuilder& embeddedScopesBuilder::of(eTreeContext& ctx) {
  if (!ctx.embeddedScopes() || !ctx.embeddedScopes()->hasBuild_)
    runTimeErrors::raiseSingleFactHasNoValue(u"stringDeclaration", u"embeddedScopesBuilder");
  return *ctx.embeddedScopes();
}

const eScopeExpr* embeddedScopesBuilder::scopeName(std::u16string_view text) {
  return make<eScopeExpr>(ctx_, eScopeInfo::_new(ctx_, theCursor_), rootNamespace(), intern(platform::toLower(text)),
                          text, List<const eTypeExpression*>{});
}

eClassDeclaration& embeddedScopesBuilder::newClassDeclaration(std::u16string_view text) {
  return *eClassDeclaration::_new(ctx_, scopeName(text), make<eScopeExprOpt::noScope>(ctx_), theCursor_, {});
}

void embeddedScopesBuilder::file(eScope& scope, const eMemberDeclaration* member) {
  scope.addMember(member);
  if (eScopeSupport* object = eScopeSupport::scopeObject(&scope)) object->namesTable::addMember(member);
}

void embeddedScopesBuilder::startBuild(eScope& builtInClass) {
  current_ = build{};
  current_.builtInClass = &builtInClass;
  hasBuild_ = true;
}

eClassDeclaration& embeddedScopesBuilder::mk_BuiltinClassDeclaration() {
  eClassDeclaration& scope = newClassDeclaration(u"_builtIn");
  startBuild(scope);
  addBuiltInConstants(scope);
  addBuiltInTypes(scope);
  addBuiltInPredicates(scope);
  return scope;
}

embeddedScopesBuilder& embeddedScopesBuilder::addBuiltInTypes(eTreeContext& ctx, eScope& builtInClass) {
  embeddedScopesBuilder& self = _ofRun(ctx);
  self.startBuild(builtInClass);
  self.addBuiltInTypes(builtInClass);
  return self;
}

embeddedScopesBuilder::builtInImplementation embeddedScopesBuilder::mk_BuiltinClassImplementation() {
  eClassImplementation& scope = *eClassImplementation::_new(ctx_, scopeName(u"_builtIn"), theCursor_, {});
  ListBuilder resolutions(ctx_.arena());
  for (const resolutionRow& row : externalResolutions) {
    auto* predicate = make<ePredicateResolution>(
        ctx_, eBaseInfo::_new(ctx_, theCursor_), intern(row.key), row.text,
        make<ePredicateResolutionProperties::noPredicateResolutionProperties>(ctx_));
    resolutions.append(make<eResolution::externalPredicateResolution>(ctx_, predicate));
  }
  return {scope, resolutions.list<const eResolution*>()};
}

eClassDeclaration& embeddedScopesBuilder::mk_GlobalClassDeclaration() { return newClassDeclaration(u"_global"); }

eClassImplementation& embeddedScopesBuilder::mk_GlobalClassImplementation(const syntax::cursor& at) {
  const eScopeExpr* name = make<eScopeExpr>(ctx_, eScopeInfo::_new(ctx_, at), rootNamespace(), intern(u"_global"),
                                            std::u16string_view(u"_global"), List<const eTypeExpression*>{});
  return *eClassImplementation::_new(ctx_, name, at, {});
}

eInterfaceDefinition& embeddedScopesBuilder::mk_ObjectInterfaceDefinition() {
  if (!objectScope_) objectScope_ = eInterfaceDefinition::_new(ctx_, scopeName(u"object"), theCursor_, {});
  return *objectScope_;
}

eInterfaceDefinition& embeddedScopesBuilder::getObjectInterface() const {
  if (!objectScope_) runTimeErrors::raiseSingleFactHasNoValue(u"objectScope", u"embeddedScopesBuilder");
  return *objectScope_;
}

List<const eNamespaceName*> embeddedScopesBuilder::rootNamespace() {
  if (!hasRootNamespace_) {
    rootNamespace_ = eTree::makeList<const eNamespaceName*>(
        ctx_, {make<eNamespaceName>(ctx_, theCursor_, intern(u"\\"), u"\\")});
    hasRootNamespace_ = true;
  }
  return rootNamespace_;
}

bool embeddedScopesBuilder::isBuiltInClassDeclaration(const eScope& scope) {
  return scope._isClassDeclaration() && keyOf(scope) == u"_builtin";
}

bool embeddedScopesBuilder::isGlobalClassDeclaration(const eScope& scope) {
  return scope._isClassDeclaration() && keyOf(scope) == u"_global";
}

bool embeddedScopesBuilder::isNameOfEmbeddedScope(Symbol name) {
  return name.text() == u"_builtin" || name.text() == u"_global";
}

bool embeddedScopesBuilder::isEmbeddedScope(const eScope& scope) {
  std::u16string key = keyOf(scope);
  return key == u"_builtin" || key == u"_global";
}

bool embeddedScopesBuilder::isPredefinedObjectInterface(const eScope& scope) { return keyOf(scope) == u"object"; }

bool embeddedScopesBuilder::isEmbeddedScopeOrPredefinedObjectInterface(const eScope& scope) {
  return isEmbeddedScope(scope) || isPredefinedObjectInterface(scope);
}

bool embeddedScopesBuilder::isBuiltinDomainName(Symbol name) {
  for (std::u16string_view key : builtinDomainNames)
    if (name.text() == key) return true;
  return false;
}

bool embeddedScopesBuilder::isBasicBuiltin(const eMemberInfo& member) {
  return isBuiltInClassDeclaration(member.ownScope()) && !member.type()->as<T::compoundType>();
}

const eMemberDeclaration* embeddedScopesBuilder::tryGetValidArithmeticOperator(Symbol name, int32_t arity,
                                                                               const eTypeExpression* operandType) const {
  const auto* typeName = operandType->as<T::typeName>();
  if (!typeName) return nullptr;
  for (const operatorEntry& entry : current_.operators)
    if (entry.name == name && entry.arity == arity && entry.typeKey == typeName->name->symbol) return entry.declaration;
  return nullptr;
}

const eTerm* embeddedScopesBuilder::mk_unifyPredicate(eUnifyTermInfo& unify) {
  const syntax::cursor& c = unify.getCursor();
  bool must = unify.isMustUnify();
  const eTypeExpression* type = must ? current_.mustUnifyType : current_.unifyType;
  const eMemberDeclaration* member = declaration(must ? slot::mustUnify : slot::unify);
  std::u16string_view name = must ? u"must_unify$" : u"unify$";
  auto* selector = make<eSelector>(ctx_, eNamedTermInfo::_new(ctx_, c, type, type, member),
                                             intern(name), name);
  return make<eTerm::namedTerm>(ctx_, eTermInfo::_new(ctx_, c, type, type), make<eScopeExprOpt::noScope>(ctx_),
                                selector);
}

const eTerm* embeddedScopesBuilder::getBuiltinValue_emptyTypeLib(const syntax::cursor& c) {
  auto* info = eTypeNameInfo::_new(ctx_, c);
  info->setDeclaration(declaration(slot::emptyTypeLib));
  auto* name = make<eTypeName>(ctx_, info, make<eScopeExprOpt::noScope>(ctx_), intern(u"domEmptyTypeLib"), u"_someType");
  const eTypeExpression* library = make<T::typeLibType>(ctx_, make<T::typeName>(ctx_, name));
  return make<eTerm::typeLib>(ctx_, eTermInfo::_new(ctx_, c, library, library), name, List<const eTerm*>{});
}

const eTypeExpression* embeddedScopesBuilder::mk_BuiltInTypeName(std::u16string_view key, std::u16string_view text) {
  auto* name = make<eTypeName>(ctx_, eTypeNameInfo::_new(ctx_, theCursor_), make<eScopeExprOpt::noScope>(ctx_),
                               intern(key), text);
  return make<T::typeName>(ctx_, name);
}

const eTypeVariable* embeddedScopesBuilder::mk_localTypeVariable(std::u16string_view name) {
  return make<eTypeVariable::name>(ctx_, eTypeVariableInfo::_new(ctx_, theCursor_), intern(platform::toLower(name)),
                                   name, false);
}

const eTypeExpression* embeddedScopesBuilder::mk_localTypeVariable_expr(std::u16string_view name) {
  return make<T::typeVariable>(ctx_, mk_localTypeVariable(name));
}

const eTypeExpression* embeddedScopesBuilder::mk_typeLibrary(std::u16string_view name) {
  return make<T::typeLibType>(ctx_, mk_localTypeVariable_expr(name));
}

const eMemberDeclaration* embeddedScopesBuilder::mk_functor(eScope& scope, std::u16string_view name,
                                                            List<const eTypeExpression*> arguments,
                                                            const eTypeExpression* result) {
  auto arity = static_cast<int32_t>(arguments.size());
  auto* type = make<T::arrowType>(
      ctx_, eArrowTypeInfo::_new(ctx_, theCursor_, predicateMode::pm_procedure, CallingConvention::cc_zarnik, arity),
      eTypeExpressionList::_fixed(ctx_, arguments), make<eEllipsisType::noEllipsis>(ctx_), result,
      make<eFlowPattern::anyFlowPattern>(ctx_, eAnyflowInfo::_new(ctx_, theCursor_)));
  const eMemberDeclaration* functor =
      make<eMemberDeclaration::functor>(ctx_, eFunctorInfo::_new(ctx_, theCursor_, arity, intern(name), name, scope, type));
  file(scope, functor);
  return functor;
}

}  // namespace zrk::compiler
