// What the tests of the scope linker share: a compilation unit with the
// global class, a built-in class declaring "unsigned" and "integer", an
// object interface and the root namespace,
// the linker of the unit's tree context, makers of scopes with type
// parameters, type names written at a line, domains and predicates of a
// given type.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {

class linkTest : public unitTest {
 protected:
  linkTest() {
    cu.addBuiltinClassDeclaration(*builtin);
    builtinUnsigned = domainIn(
        *builtin, u"unsigned",
        builtIn(basicTypes::unifyOperationKind::unifyAs_Unsigned, 4, eTree::typeKind::unsignedIntegralType), 1);
    builtinInteger =
        domainIn(*builtin, u"integer",
                 builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType), 1);
    cu.addObjectInterfaceDefinition(newI(u"object"));
    cu.addNamespace(path({u"\\"}));
  }

  // Filed, with the written type parameters ("@T" as parameter(u"T")).
  eClassDeclaration& genericClass(std::u16string_view name, List<const eTypeExpression*> parameters, uint32_t line) {
    auto* scope = eClassDeclaration::_new(ctx, scopeExpr(name, {}, parameters, line), make<eScopeExprOpt::noScope>(ctx),
                                          at(91, 1), {});
    cu.addClassDeclaration(*scope);
    return *scope;
  }
  eInterfaceDefinition& genericInterface(std::u16string_view name, List<const eTypeExpression*> parameters,
                                         uint32_t line) {
    auto* scope = eInterfaceDefinition::_new(ctx, scopeExpr(name, {}, parameters, line), at(90, 1), {});
    cu.addInterfaceDefinition(*scope);
    return *scope;
  }
  eClassImplementation& genericImplementation(std::u16string_view name, List<const eTypeExpression*> parameters,
                                              uint32_t line) {
    auto* scope = eClassImplementation::_new(ctx, scopeExpr(name, {}, parameters, line), at(92, 1), {});
    cu.addClassImplementation(*scope);
    return *scope;
  }

  // The type name as written at the line, maybe qualified.
  const eTypeName* typeName(std::u16string_view name, uint32_t line, const eScopeExpr* qualification = nullptr) {
    const eScopeExprOpt* scope = qualification
                                     ? static_cast<const eScopeExprOpt*>(make<eScopeExprOpt::scope>(ctx, qualification))
                                     : make<eScopeExprOpt::noScope>(ctx);
    return make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(line, 3)), scope, folded(name), name);
  }
  const eTypeExpression* named(std::u16string_view name, uint32_t line, const eScopeExpr* qualification = nullptr) {
    return make<T::typeName>(ctx, typeName(name, line, qualification));
  }
  // A scope parameter ("@T") or a local type variable ("T") at the line.
  const eTypeExpression* variable(std::u16string_view name, bool scopeParameter, uint32_t line) {
    return make<T::typeVariable>(ctx, make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, at(line, 7)),
                                                                folded(name), name, scopeParameter));
  }
  // A predicate of the arguments' types, filed in the scope.
  const M* predicateOf(eScopeSupport& scope, std::u16string_view name, List<const eTypeExpression*> arguments,
                       eMemberKind kind, uint32_t line) {
    const eTypeExpression* type = eTools::mk_arrowType(ctx, at(line, 1), arguments, eTree::noTypeExpression(),
                                                       predicateMode::pm_procedure, CallingConvention::cc_zarnik);
    const M* member =
        make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(line, 1), static_cast<int32_t>(arguments.size()),
                                                     folded(name), name, scope, type, kind));
    scope.addMember_withCheck(member);
    return member;
  }
  // A domain of the type with the parameters, filed in the scope.
  const M* domainIn(eScopeSupport& scope, std::u16string_view name, const eTypeExpression* type, uint32_t line,
                    List<const eTypeVariable*> parameters = {}) {
    const M* member = make<M::domain>(
        ctx,
        eDomainInfo::_new(ctx, at(line, 1), static_cast<int32_t>(parameters.size()), folded(name), name, scope, type),
        parameters);
    scope.addDomain(member);
    return member;
  }
  // The domain the name is declared as; null while undeclared.
  static const eDomainInfo* declaredDomain(const eTypeName* name) {
    return name->info->isDeclared() ? name->info->domainInfo() : nullptr;
  }
  static const eDomainInfo* domainOf(const M* domain) { return domain->as<M::domain>()->info; }
  static uint32_t lineOfDeclaration(const eTypeName* name) {
    const eMemberDeclaration* d = name->info->_tryGetDeclaration();
    return d ? syntax::lineOf(eTools::getMemberInfo(d)->getCursor().start()) : 0;
  }

  eClassDeclaration* builtin = &newC(u"_builtIn");
  const M* builtinUnsigned = nullptr;
  const M* builtinInteger = nullptr;
  semantics::scopeLinker linker{ctx};
};

}  // namespace zrk::compiler::testing
