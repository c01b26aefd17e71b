// The reflection support's routines over hand-made domain descriptions.
#include <gtest/gtest.h>

#include "commonTools/debugger/reflectionEx/domainDescriptor.h"
#include "commonTools/debugger/reflectionEx/reflectionEx.h"

namespace zrk::debug::support::reflection {
namespace {

using namespace reflectionEx;
using namespace domainDescriptor;

TEST(ReflectionEx, TargetAddressesAndHandles) {
  EXPECT_EQ(_subtractTargetAddresses(0x1'0000'0010ull, 0x10), 0x1'0000'0000ull);
  EXPECT_EQ(_subtractTargetAddresses(0x10, 0x11), 0xFFFF'FFFF'FFFF'FFFFull) << "wraps modulo 2^64";
  EXPECT_EQ(_targetAddress2pointer(0x1234'5678'9ABC'DEF0ull), 0x9ABC'DEF0u) << "the high half is dropped";
  EXPECT_EQ(_pointer2targetAddress(0x9ABC'DEF0u), 0x9ABC'DEF0ull);
  EXPECT_EQ(_targetHandle2handle(0xFFFF'FFFF'0000'0004ull), 4u);
  EXPECT_EQ(_handle2targetHandle(0xFFFF'FFFFu), 0xFFFF'FFFFull);
  EXPECT_EQ(_targetAddress2addressNative(0x5'0000'0001ull), 1u);
  EXPECT_EQ(_addressNative2targetAddress(0x8000'0000u), 0x8000'0000ull);
}

TEST(ReflectionEx, CallingConventionNames) {
  const std::pair<callingConvention, std::u16string_view> cases[] = {
      {callingConvention::zarnik, u"zarnik"},   {callingConvention::c, u"c"},
      {callingConvention::stdcall, u"stdcall"}, {callingConvention::fastcall, u"fastcall"},
      {callingConvention::inlined, u"INNER"},   {callingConvention::thiscall, u"thiscall"}};
  for (auto [convention, name] : cases) EXPECT_EQ(_callingConvention2string(convention), name);
}

TEST(ReflectionEx, ArityByNameAndSearchKeys) {
  EXPECT_EQ(_getScopeArity_byName(u"list"), 0u);
  EXPECT_EQ(_getScopeArity_byName(u"list{@E}"), 1u);
  EXPECT_EQ(_getScopeArity_byName(u"map{@K, @V}"), 2u);
  EXPECT_EQ(_getScopeArity_byName(u"m{@K, t{@A, @B}}"), 3u) << "commas of nested lists count too";
  EXPECT_EQ(_mk_searchNameByArity(u"Map{@K, @V}", 2), u"map/2");
  EXPECT_EQ(_mk_searchNameByArity(u"Map{@K, @V}", 0), u"map");
}

struct scope : scopeDescriptorEx {
  explicit scope(std::u16string n, uint32_t t = 0) : n_(std::move(n)), t_(t) {}
  std::u16string name() const override { return n_; }
  uint32_t numberOfTypeArguments() const override { return t_; }
  uint32_t kind() const override { return 0; }
  std::u16string n_;
  uint32_t t_;
};
struct info : baseDomainInfo {
  explicit info(std::u16string scopeName) : s(std::move(scopeName)) {}
  const scopeDescriptorEx& ownScopeDescriptor() const override { return s; }
  scope s;
};

baseDomainDescriptor base(typeKind kind, std::u16string name, std::u16string scopeName = u"s") {
  return {kind, std::move(name), std::make_shared<info>(std::move(scopeName))};
}

TEST(DomainDescriptor, NamesAndTypeArguments) {
  domainDescriptorValue generic = compoundDomain{base(typeKind::compoundType, u"tree"), 2, {}, std::nullopt};
  EXPECT_EQ(_getDomainName(generic, true), u"tree/2");
  EXPECT_EQ(_getDomainName(generic, false), u"tree") << "never a count without withArity";
  EXPECT_EQ(_getQualifiedDomainName(generic, true), u"s::tree/2");
  domainDescriptorValue global = baseDomain{base(typeKind::stringType, u"string", u"_Global")};
  EXPECT_EQ(_getQualifiedDomainName(global, true), u"string");
  domainDescriptorValue builtIn = baseDomain{base(typeKind::stringType, u"string", u"_builtIn")};
  EXPECT_EQ(_getQualifiedDomainName(builtIn, false), u"string");

  domainDescriptorValue predicate =
      predicateDomain{base(typeKind::zarnikArrowType, u"p"), 1, {8, 2, callingConvention::zarnik, false}};
  EXPECT_EQ(_getNumberOfDomainTypeArguments(predicate, true), 1u);
  EXPECT_EQ(_getNumberOfDomainTypeArguments(predicate, false), 0u);
  domainDescriptorValue interface =
      interfaceDomain{base(typeKind::interfaceType, u"i"), std::make_shared<scope>(u"i", 3)};
  EXPECT_EQ(_getNumberOfDomainTypeArguments(interface, true), 3u);
  domainDescriptorValue enumLike = packedCompoundDomain{base(typeKind::packedCompoundType, u"e"), 1, 2, 0, {}};
  EXPECT_EQ(_getNumberOfDomainTypeArguments(enumLike, true), 0u) << "no functor with arguments";
  domainDescriptorValue list = packedCompoundDomain{base(typeKind::packedCompoundType, u"*", u"_builtIn"), 1, 1, 1, {}};
  EXPECT_EQ(_getNumberOfDomainTypeArguments(list, true), 1u);
  EXPECT_TRUE(isListDomain(list));
  EXPECT_FALSE(isListDomain(enumLike));
}

TEST(DomainDescriptor, KindsAndFunctors) {
  domainDescriptorValue structure =
      compoundDomain{base(typeKind::alignedFunctorlessType, u"point"), 0, {}, std::nullopt};
  EXPECT_TRUE(isStructure(structure));
  EXPECT_FALSE(isUnion(structure));
  domainDescriptorValue alternatives = unionDomain{base(typeKind::functorlessUnionType, u"u"), {structure}};
  EXPECT_TRUE(isUnion(alternatives));
  EXPECT_FALSE(isStructure(alternatives));
  EXPECT_TRUE(compoundDomainCanHaveTypeArguments(typeKind::inlineType));
  EXPECT_FALSE(compoundDomainCanHaveTypeArguments(typeKind::enumericType));
  EXPECT_EQ(_getBaseDomainDescriptor(alternatives).name, u"u");
  EXPECT_EQ(getFunctorNameAndArity(enumericFunctor{u"red"}), (std::pair<std::u16string, uint32_t>{u"red", 0}));
  EXPECT_EQ(getFunctorNameAndArity(baseFunctor{u"f", 2, {}}), (std::pair<std::u16string, uint32_t>{u"f", 2}));
  factFunctor fact{u"item", 3, factRepresentationKind::representFactAs_nondeterm, uint64_t{0x1000}, {}};
  EXPECT_EQ(getFunctorNameAndArity(fact), (std::pair<std::u16string, uint32_t>{u"item", 3}));
}

}  // namespace
}  // namespace zrk::debug::support::reflection
