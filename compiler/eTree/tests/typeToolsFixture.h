// What the type toolbox's tests share: a run for one target (the test's
// parameter: false x86, true x64, from the compiler's target option) with
// the built-in class built for it, names of its basic types, and makers of
// user domains (integral, float, compound, union, synonym, subtype),
// boxes, meta-variables, predicate, inline and object types.
#pragma once

#include <string>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"

namespace zrk::compiler::testing {

using B = embeddedScopesBuilder;
using M = eMemberDeclaration;
using U = basicTypes::unifyOperationKind;
using CC = CallingConvention;

class typeToolsTest : public eTreeTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    useTarget(x64());
    builtIn = &B::addBuiltInTypes(ctx, builtInClass);
  }
  bool x64() const { return GetParam(); }
  // The target's word: an address, a functor number, a stack element.
  uint32_t word() const { return x64() ? 8u : 4u; }

  // --- Built-in types ---
  const eTypeExpression* named(const M* declaration) { return eTools::mk_typeName(ctx, at(4, 1), declaration); }
  const eTypeExpression* basic(const M* (B::*declaration)() const) { return named((builtIn->*declaration)()); }

  // --- User domains ---
  const M* declare(eDomainInfo* info) {
    return make<M::domain>(ctx, info, List<const eTypeVariable*>{});
  }
  eDomainInfo* domainInfo(std::u16string_view name, const eTypeExpression* type) {
    return eDomainInfo::_new(ctx, at(6, 1), 0, folded(name), name, testScope, type);
  }
  const eTerm* real(double value) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)), make<eLiteral::float_>(ctx, value));
  }
  static basicTypes::compileTimeInt_ex signedInt(int64_t value) { return {uint64_t(value), value < 0}; }
  const eTerm* signedValue(int64_t value) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)),
                                 make<eLiteral::integral>(ctx, signedInt(value)));
  }
  // An integral domain of the bits, signed or unsigned, with its range.
  const eTypeExpression* integralDomain(std::u16string_view name, uint32_t bits, bool isSigned, int64_t low,
                                        uint64_t high) {
    auto* type = make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(6, 1)), std::nullopt,
                                       make<eRange>(ctx, signedValue(low), integral(high)), integral(bits));
    auto* info = domainInfo(name, type);
    info->unifyOperationKind(isSigned ? U::unifyAs_Signed : U::unifyAs_Unsigned);
    info->setNumericProperties(eDomainInfo::integralProperties{
        {uint64_t(low), low < 0}, {high, isSigned && int64_t(high) < 0}, bits});
    return named(declare(info));
  }
  const eTypeExpression* floatDomain(std::u16string_view name, uint32_t size, double low, double high) {
    auto* floatInfo = eFloatTypeInfo::_new(ctx, at(6, 1));
    floatInfo->sizeInBytes(size);
    auto* type = make<T::floatType>(ctx, floatInfo, std::nullopt, make<eRange>(ctx, real(low), real(high)),
                                    integral(size == 4 ? 7 : 15));
    auto* info = domainInfo(name, type);
    info->unifyOperationKind(U::unifyAs_Real);
    info->setNumericProperties(eDomainInfo::floatProperties{low, high, size == 4 ? 7u : 15u, size});
    return named(declare(info));
  }
  // A compound domain of functors of the arities (0 for enumerants), each
  // functor's term of the size.
  eDomainInfo* compoundInfo(std::u16string_view name, std::initializer_list<int32_t> arities, uint32_t size = 12) {
    ListBuilder functors(ctx.arena());
    std::vector<eFunctorInfo*> infos;
    int n = 0;
    for (int32_t arity : arities) {
      std::u16string functorName = std::u16string(name) + char16_t(u'a' + n++);
      auto* functor = eFunctorInfo::_new(ctx, at(7, 1), arity, folded(functorName), ctx.keepText(functorName),
                                         testScope, eTree::noTypeExpression());
      functor->sizeInBytes(size);
      infos.push_back(functor);
      functors.append(make<M::functor>(ctx, functor));
    }
    auto* type = make<T::compoundType>(ctx, functors.list<const M*>(), eTree::noTerm());
    auto* info = eDomainInfo::_new_compound(ctx, at(7, 1), 0, folded(name), name, testScope, type,
                                            static_cast<uint32_t>(infos.size()));
    for (auto* functor : infos) functor->setDomain(*info);
    return info;
  }
  const eTypeExpression* compoundDomain(std::u16string_view name, std::initializer_list<int32_t> arities,
                                        uint32_t size = 12) {
    return named(declare(compoundInfo(name, arities, size)));
  }
  // A domain declared as a synonym, or as a subtype, of the type.
  const eTypeExpression* synonymOf(std::u16string_view name, const eTypeExpression* type) {
    auto* info = domainInfo(name, type);
    info->setSynonymType(type);
    return named(declare(info));
  }
  const eTypeExpression* subtypeOf(std::u16string_view name, const eTypeExpression* type) {
    auto* info = domainInfo(name, type);
    info->setSuperType(type);
    return named(declare(info));
  }

  // --- Other types ---
  const eTypeExpression* box(const eTypeExpression* type) { return make<T::boxType>(ctx, type); }
  const eTypeExpression* formal(const eTypeExpression* type) {
    return make<T::formallyNamedType>(ctx, type, u"F");
  }
  const eTypeExpression* unbound() { return eTools::mk_eTypeMetaVariable(ctx, u"T").type; }
  const eTypeExpression* boundTo(const eTypeExpression* type) {
    auto meta = eTools::mk_eTypeMetaVariable(ctx, u"T");
    EXPECT_TRUE(meta.info->trySetType(undo, type));
    return meta.type;
  }
  const eTypeExpression* arrow(CC convention, List<const eTypeExpression*> arguments = {}) {
    return eTools::mk_arrowType(ctx, at(8, 1), arguments, eTree::noTypeExpression(), predicateMode::pm_procedure,
                                convention);
  }
  // The inline type of count elements of the element type.
  const eTypeExpression* inlineOf(const eTypeExpression* element, uint32_t count) {
    const M* declaration = builtIn->_findOrCreate_inlineDomain(ctx, count);
    auto* info = eTypeNameInfo::_new(ctx, at(9, 1));
    info->setDeclaration(declaration);
    auto* name = make<eTypeName>(ctx, info, make<eScopeExprOpt::noScope>(ctx), intern(u"$inline"), u"$inline");
    return make<T::typeApplication>(ctx, name, eTree::makeList(ctx, {element}));
  }
  const eTypeExpression* objectOf(const eScope& scope, List<const eTypeExpression*> arguments = {}) {
    return make<T::objectType>(ctx, &scope, arguments);
  }
  template <class... Types>
  List<const eTypeExpression*> list(Types... types) {
    return eTree::makeList<const eTypeExpression*>(ctx, {types...});
  }

  eScope builtInClass = scopeNamed(u"_builtIn");
  B* builtIn = nullptr;
  actionEventSource undo;
};

// Every table test runs for both targets.
#define ZRK_BOTH_TARGETS(suite) \
  INSTANTIATE_TEST_SUITE_P(targets, suite, ::testing::Values(false, true), \
                           [](const ::testing::TestParamInfo<bool>& target) { return target.param ? "x64" : "x86"; })

}  // namespace zrk::compiler::testing
