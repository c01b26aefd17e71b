// Representations of compound domains for x86 and x64: classification,
// plain and packed numbering with the packed functor table, the alignment
// clause, functorless unions with their placeholder functor, compile-time
// size estimates and run-time descriptor kinds.
#include <string>
#include <vector>

#include "compiler/eTree/tests/layoutFixture.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

using K = eTree::typeKind;

class domainRepresentationTest : public layoutTest {
 protected:
  const eTypeExpression* integer() { return basic(&B::integerDeclaration); }
  const eTypeExpression* str() { return basic(&B::stringDeclaration); }
  // Functors named as the letters say: k a constant, c a compound.
  std::vector<eFunctorInfo*> functors(std::vector<std::u16string> names) {
    std::vector<eFunctorInfo*> result;
    for (const auto& n : names)
      result.push_back(functorOf(n, n[0] == u'k' ? list() : list(integer())));
    return result;
  }
  std::vector<std::u16string> namesOf(List<const M*> table) {
    std::vector<std::u16string> result;
    for (const M* m : table) result.emplace_back(eTools::getMemberInfo(m)->originalName());
    return result;
  }
  eTypeExpression::compoundType const* typeOf(eDomainInfo* domain) { return domain->type()->as<T::compoundType>(); }
};
ZRK_BOTH_TARGETS(domainRepresentationTest);

TEST_P(domainRepresentationTest, ThreeConstantsAreEnumerated) {
  auto f = functors({u"k1", u"k2", u"k3"});
  auto* domain = compound(u"color", f);
  calculate(*domain);
  EXPECT_TRUE(domain->isEnumeric());
  EXPECT_FALSE(domain->isPackedCompoundDomain());
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_compoundType(*domain), K::enumericType);
  EXPECT_EQ(_y2e_tryGetSizeIffCompound(*domain), word());
  EXPECT_EQ(f[0]->getFunctorValue(), 1u);
  EXPECT_EQ(f[2]->getFunctorValue(), 3u);

  auto g = functors({u"k1", u"k2", u"k3"});
  auto* generic = compound(u"g", g, {}, 1);
  calculate(*generic);
  EXPECT_TRUE(generic->isPackedCompoundDomain()) << "a generic domain is never enumerated";
  EXPECT_EQ(g[2]->encodedFunctorValue(), 3u);
  EXPECT_EQ(generic->layoutFacts().numberOfCompounds, 0u);
}

TEST_P(domainRepresentationTest, PackedNumberingAndFunctorTable) {
  auto f = functors({u"c1", u"k1", u"c2", u"c3", u"k2", u"c4", u"c5"});
  auto* domain = compound(u"shape", f);
  calculate(*domain);
  ASSERT_TRUE(domain->isPackedCompoundDomain());
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_compoundType(*domain), K::packedCompoundType);
  struct row {
    size_t index;
    uint64_t value, encoded;
    bool hasFunctorX86, hasFunctorX64;
  };
  for (const row& r : std::vector<row>{{0, 1, 0, false, false},
                                       {1, 2, 1, false, false},
                                       {2, 3, 1, false, false},
                                       {3, 4, 2, false, false},
                                       {4, 5, 2, false, false},
                                       {5, 6, 3, true, false},
                                       {6, 7, 4, true, false}}) {
    SCOPED_TRACE(text(std::u16string(f[r.index]->originalName())));
    EXPECT_EQ(f[r.index]->getFunctorValue(), r.value);
    EXPECT_EQ(f[r.index]->encodedFunctorValue(), r.encoded);
    EXPECT_EQ(f[r.index]->termHasFunctor(), x64() ? r.hasFunctorX64 : r.hasFunctorX86);
  }
  EXPECT_EQ(namesOf(packedFunctorTable(*domain)),
            (std::vector<std::u16string>{u"c1", u"c2", u"c3", u"c4", u"c5", u"k1", u"k2"}));
  EXPECT_EQ(_y2e_tryGetSizeIffCompound(*domain), x64() ? word() : 2 * word())
      << "the largest arity in words, and a functor word when some alternative needs one";

  auto four = functors({u"c1", u"c2", u"c3", u"c4"});
  calculate(*compound(u"four", four));
  EXPECT_EQ(four[3]->encodedFunctorValue(), 3u);
  EXPECT_FALSE(four[3]->termHasFunctor()) << "four compounds fit in the tag bits";

  auto* plain = compound(u"tagged", functors({u"c1", u"c2"}), {attributeOf(nameTerm(u"explicitTag"),
                                                                            attribute::attributeContext::aCtx_memberDeclaration)});
  calculate(*plain);
  EXPECT_FALSE(plain->isPackedCompoundDomain());
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_compoundType(*plain), K::compoundType);
  EXPECT_EQ(_y2e_tryGetSizeIffCompound(*plain), 2 * word());
  EXPECT_EQ(text(internalErrorOf([&] { packedFunctorTable(*plain); })),
            "Internal error: Illegal request for packed functor table for domain 'test::tagged'");
  EXPECT_FALSE(_y2e_tryGetSizeIffCompound(*structure(u"one", list(integer()))));
}

TEST_P(domainRepresentationTest, AlignmentClause) {
  struct row {
    const eTerm* term;
    std::vector<uint32_t> codes;
    std::u16string message;
  };
  auto* negative = signedValue(-4);
  std::vector<row> rows{{integral(16), {226}, u"Unsupported value of align '16'"},
                        {integral(3), {226}, u"Unsupported value of align '3'"},
                        {integral(0), {226}, u"Unsupported value of align '0'"},
                        {negative, {226}, u"Unsupported value of align '-4'"},
                        {integral(4294967300u), {226}, u"Unsupported value of align '4294967300'"},
                        {stringTerm(u"4"), {202}, u"Not an integral expression"}};
  size_t mark = 0;
  for (const row& r : rows) {
    auto* domain = compound(u"s", {functorOf(u"f", list(integer()))});
    calculate(*domain, r.term);
    EXPECT_EQ(codesSince(mark), r.codes);
    EXPECT_EQ(collected().back().text, r.message);
    EXPECT_TRUE(domain->errorFlag());
    EXPECT_FALSE(domain->isUserDefinedAlignment());
  }
  auto* two = compound(u"s", {functorOf(u"f", list(integer()))});
  calculate(*two, integral(2));
  EXPECT_TRUE(codesSince(mark).empty());
  EXPECT_EQ(two->effectiveAlignment(), 4u) << "the explicit alignment only rises with the arguments'";
  EXPECT_TRUE(two->isUserDefinedAlignment());
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_compoundType(*two), K::alignedFunctorlessType);
}

TEST_P(domainRepresentationTest, AccumulatedAlignment) {
  auto* structureDomain = compound(u"s", {functorOf(u"f", list(integer()))});
  maybeUpdateEffectiveAlignment(*structureDomain, 16);
  EXPECT_EQ(structureDomain->effectiveAlignment(), 8u);
  maybeUpdateEffectiveAlignment(*structureDomain, 2);
  EXPECT_EQ(structureDomain->effectiveAlignment(), 2u) << "a structure takes its functor's, even lower";
  auto* packed = compound(u"p", functors({u"c1", u"c2"}));
  maybeUpdateEffectiveAlignment(*packed, 2);
  EXPECT_EQ(packed->effectiveAlignment(), word()) << "elsewhere it never decreases";
}

TEST_P(domainRepresentationTest, UnionSizeAlignmentAndPlaceholder) {
  auto* twelve = structure(u"a", list(integer(), integer(), integer()), CC::cc_c);
  auto* eight = structure(u"b", list(basic(&B::integer64Declaration)), CC::cc_c);
  attribute* unionAttribute = attributeOf(nameTerm(u"union"), attribute::attributeContext::aCtx_memberDeclaration);
  auto* shape = compound(u"shape", {functorOf(u"a", list(integer())), functorOf(u"b", list(integer()))},
                         {unionAttribute});
  ASSERT_TRUE(shape->isFunctorlessUnion());
  shape->unionComponents(eTree::makeList(ctx, {twelve, eight}));
  sem_calculateUnion(*shape);
  EXPECT_EQ(shape->unionSizeInBytes(), 12u);
  EXPECT_EQ(shape->effectiveAlignment(), 8u);
  eFunctorInfo& a = _getStructureFunctorInfo(*twelve);
  eFunctorInfo& b = _getStructureFunctorInfo(*eight);
  EXPECT_EQ(std::vector({a.sizeInBytes(), a.argumentMaxAlignment(), a.gapSizeInBytes()}),
            std::vector({12u, 8u, 0u}));
  EXPECT_EQ(std::vector({b.sizeInBytes(), b.argumentMaxAlignment(), b.gapSizeInBytes()}),
            std::vector({12u, 8u, 4u}));

  eFunctorInfo& placeholder = _getStructureFunctorInfo(*shape);
  EXPECT_EQ(placeholder.originalName(), u"shape_$$$");
  EXPECT_EQ(placeholder.sizeInBytes(), 12u);
  EXPECT_EQ(placeholder.argumentMaxAlignment(), 8u);
  EXPECT_EQ(placeholder._tryGetDomain(), shape);
  ASSERT_FALSE(testScope.addedMembers.empty());
  EXPECT_EQ(eTools::getMemberInfo(testScope.addedMembers.back()), &placeholder) << "a member of the union's scope";
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_compoundType(*shape), K::functorlessUnionType);
  EXPECT_EQ(_gen_UnionAllocationDescriptor(*shape), 0u) << "no alternative holds a pointer";
  EXPECT_FALSE(_y2e_tryGetSizeIffCompound(*shape));

  shape->unionComponents(eTree::makeList(ctx, {twelve, structure(u"c", list(str()), CC::cc_c)}));
  EXPECT_EQ(_gen_UnionAllocationDescriptor(*shape), 0xFFFFu);
  EXPECT_EQ(text(internalErrorOf([&] { _gen_UnionAllocationDescriptor(*twelve); })),
            "Internal error: Union is expected: 'test::a'");
  EXPECT_EQ(text(internalErrorOf([&] { _getStructureFunctorInfo(*compound(u"p", functors({u"c1", u"c2"}))); })),
            "Internal error: Illegal not-functorless type 'c1(_builtIn::integer);c2(_builtIn::integer)' for domain 'test::p'");
}

TEST_P(domainRepresentationTest, UnionOfConstantsIsEnumerated) {
  attribute* unionAttribute = attributeOf(nameTerm(u"union"), attribute::attributeContext::aCtx_memberDeclaration);
  auto* domain = compound(u"u", functors({u"k1", u"k2"}), {unionAttribute});
  EXPECT_TRUE(domain->isEnumeric());
  EXPECT_FALSE(domain->isFunctorlessUnion());
}

}  // namespace
}  // namespace zrk::compiler::testing
