// Term layouts of functors for x86 and x64: the ordinary layout with its
// functor word and padding, the structure layout with natural alignment,
// rounding, allocation descriptors and the run-time kind of structures.
#include <vector>

#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/tests/layoutFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace functorLayout;

class functorLayoutTest : public layoutTest {
 protected:
  const eTypeExpression* str() { return basic(&B::stringDeclaration); }
  const eTypeExpression* integer() { return basic(&B::integerDeclaration); }
  const eTypeExpression* byte() { return basic(&B::byteDeclaration); }
  const eTypeExpression* int16() { return integralDomain(u"int16", 16, true, -32768, 32767); }
  // An integral type of one address.
  const eTypeExpression* addressInt() {
    return x64() ? basic(&B::integer64Declaration) : basic(&B::integerDeclaration);
  }
  template <class... Types>
  eFunctorInfo* only(CC convention, Types... types) {
    return structure(u"s", list(types...), convention)->_tryGetStructureFunctorInfo();
  }
  std::vector<int32_t> offsets(std::initializer_list<int32_t> o) { return o; }
};
ZRK_BOTH_TARGETS(functorLayoutTest);

TEST_P(functorLayoutTest, AFactFunctorHasAFunctorWordAndPadsToTheDomainsAlignment) {
  auto* fact = functorOf(u"f", list(str(), integer()));
  auto* type = make<T::compoundType>(ctx, declarations({fact}), eTree::noTerm());
  auto* database =
      eDomainInfo::_new_FactDB(ctx, at(6, 1), 0, folded(u"db"), u"db", testScope, type, eMemberKind::classMember);
  sem_initialUpdate(*database);
  calculate(*database);
  uint32_t w = word();
  EXPECT_EQ(fact->getFunctorValue(), 1u);
  EXPECT_EQ(fact->argumentOffsets(), offsets({int32_t(w), int32_t(2 * w)}));
  EXPECT_EQ(fact->sizeInBytes(), 3 * w) << "the 4-byte integer is padded to the domain's alignment";
  EXPECT_EQ(fact->functorAllocationDescriptor(), 2u) << "the string's pointer lies in word 1";
  EXPECT_EQ(_gen_GetArgumentOffset(*fact, 2), int32_t(2 * w));
}

TEST_P(functorLayoutTest, AStructureTakesNaturalAlignment) {
  eFunctorInfo* s = only(CC::cc_c, byte(), integer(), int16());
  EXPECT_EQ(s->argumentOffsets(), offsets({0, 4, 8}));
  EXPECT_EQ(s->sizeInBytes(), 12u);
  EXPECT_EQ(s->gapSizeInBytes(), 2u);
  EXPECT_EQ(s->argumentMaxAlignment(), 4u);
  EXPECT_EQ(s->_tryGetDomain()->effectiveAlignment(), 4u);
  EXPECT_EQ(s->functorAllocationDescriptor(), 0u) << "no pointer: atomic";
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_functorless(*s),
            x64() ? eTree::typeKind::alignedFunctorlessType : eTree::typeKind::functorlessType)
      << "on x86 every argument lies at a multiple of the address size";

  eFunctorInfo* empty = only(CC::cc_c);
  EXPECT_EQ(empty->sizeInBytes(), 0u);
  EXPECT_EQ(empty->gapSizeInBytes(), 0u);
  EXPECT_EQ(empty->argumentMaxAlignment(), 0u);
  EXPECT_EQ(_gen_GetSizeInBytesForMemoryAllocation(*empty), word()) << "code still allocates one word";
  EXPECT_EQ(empty->functorAllocationDescriptor(), scanEveryWord);
}

TEST_P(functorLayoutTest, AllocationDescriptors) {
  EXPECT_EQ(only(CC::cc_c, addressInt(), addressInt())->functorAllocationDescriptor(), 0u)
      << "non-pointers of address size: atomic";
  EXPECT_EQ(only(CC::cc_c, str(), str())->functorAllocationDescriptor(), scanEveryWord) << "only pointers";
  EXPECT_EQ(only(CC::cc_c, str(), int16(), str())->functorAllocationDescriptor(), scanEveryWord)
      << "pointers and 16-bit values on multiples of 4";
  EXPECT_EQ(only(CC::cc_c, addressInt(), str(), addressInt())->functorAllocationDescriptor(), 2u);

  ListBuilder arguments(ctx.arena());
  for (int i = 0; i < 20; ++i) arguments.append(integer());
  arguments.append(str());
  auto* late = structure(u"late", arguments.list<const eTypeExpression*>(), CC::cc_c)->_tryGetStructureFunctorInfo();
  EXPECT_GE(late->argumentOffsets().back(), int32_t(10 * word()));
  EXPECT_EQ(late->functorAllocationDescriptor(), scanEveryWord) << "a pointer at word 10 or beyond";
}

TEST_P(functorLayoutTest, Rounding) {
  for (auto [offset, rounded] : {std::pair{0u, 0u}, {3u, 4u}, {4u, 4u}, {5u, 8u}, {9u, 12u}})
    EXPECT_EQ(_alignOffset(offset, 4), rounded) << offset;
  EXPECT_EQ(_alignOffset(5, 0), 5u) << "an alignment of 0 counts as 1";
  EXPECT_EQ(_alignOffset(0, 0), 0u);
}

// An argument larger than the alignment and not a multiple of it is
// padded to the next multiple, so the pointer after it keeps its own word
// (the remainder alone would put it at 6 on x86, inside word 1).
TEST_P(functorLayoutTest, ALargeArgumentIsPaddedToAMultipleOfTheAlignment) {
  uint32_t w = word();
  auto* text = functorOf(u"text", list(inlineOf(basic(&B::string8Declaration), w + 1), str()));
  auto* other = functorOf(u"other", list(integer()));
  auto* domain = compound(u"packed", {text, other});
  calculate(*domain);
  EXPECT_EQ(text->argumentOffsets(), offsets({0, int32_t(2 * w)}));
  EXPECT_EQ(text->sizeInBytes(), 3 * w);
  EXPECT_EQ(text->functorAllocationDescriptor(), 4u) << "the pointer lies in word 2";
}

TEST_P(functorLayoutTest, PackedAlternativesAndEnumerants) {
  auto* first = functorOf(u"c0", list(integer()));
  auto* second = functorOf(u"c1", list(integer()));
  auto* third = functorOf(u"c2", list(integer()));
  auto* none = functorOf(u"k", list());
  auto* domain = compound(u"p", {first, second, third, none});
  calculate(*domain);
  EXPECT_EQ(third->argumentOffsets(), offsets({0}));
  EXPECT_EQ(_gen_GetActualArgumentOffset(*third, 1), -2) << "tag 2 in the term pointer";
  EXPECT_EQ(_gen_GetActualArgumentOffset(*first, 1), 0);
  EXPECT_EQ(none->sizeInBytes(), word()) << "an enumerant without a functor word takes one";
  EXPECT_EQ(text(internalErrorOf([&] { _gen_GetArgumentOffset(*first, 2); })),
            "Internal error: Argument 2 of functor 'c0' is out of range");
}

// Through a reference to the functor: the actual offset (the tag of a
// packed alternative taken off), or for an access to a fact's sub-term
// without its functor the offset less the functor word.
TEST_P(functorLayoutTest, TheActualOffsetOfAReferencedFunctorsArgument) {
  auto* first = functorOf(u"c0", list(integer()));
  auto* second = functorOf(u"c1", list(integer()));
  auto* third = functorOf(u"c2", list(integer(), integer()));
  calculate(*compound(u"p", {first, second, third}));
  auto reference = [&](eFunctorInfo* info, bool factSubTerm) {
    auto* named = eNamedTermInfo::_new(ctx, at(1, 1));
    named->setMemberDeclaration(make<M::functor>(ctx, info));
    named->isAccessToFactSubTermWithoutFunctor(factSubTerm);
    return make<eFunctor>(ctx, named, intern(info->originalName()), info->originalName());
  };
  int32_t w = int32_t(word());
  EXPECT_EQ(eTools::getFunctorArgumentActualOffset(ctx, reference(third, false), 2), w - 2);
  EXPECT_EQ(eTools::getFunctorArgumentActualOffset(ctx, reference(third, true), 2), 0);
  EXPECT_EQ(eTools::getFunctorArgumentActualOffset(ctx, reference(third, true), 1), -w);
}

TEST_P(functorLayoutTest, GenericFunctors) {
  auto* generic = functorOf(u"g", list(variableType(u"T"), str()));
  auto* domain = compound(u"g", {generic, functorOf(u"h", list(integer()))}, {}, 1);
  calculate(*domain);
  EXPECT_TRUE(generic->hasTypeVariables());
  EXPECT_EQ(generic->functorAllocationDescriptor(), scanEveryWord) << "a type variable is held by pointer";
  const eTerm* value = integral(1);
  const eTerm* name = integral(2);
  EXPECT_EQ(_gen_maybeUpdateAllocationDescriptorForPolymorphicContext(*generic, eTree::makeList(ctx, {value, name})),
            scanEveryWord)
      << "unknown context types: the stored descriptor";
  eTools::resetContextType(value, integer());
  eTools::resetContextType(name, str());
  EXPECT_EQ(_gen_maybeUpdateAllocationDescriptorForPolymorphicContext(*generic, eTree::makeList(ctx, {value, name})),
            2u)
      << "an integer in place of the type variable: only the string is a pointer";

  auto* atomic = functorOf(u"a", list(variableType(u"T"), addressInt()));
  auto* atomicDomain = compound(u"a", {atomic, functorOf(u"b", list(integer()))}, {}, 1);
  calculate(*atomicDomain);
  atomic->functorAllocationDescriptor(0);
  const eTerm* known = integral(3);
  eTools::resetContextType(known, str());
  EXPECT_EQ(_gen_maybeUpdateAllocationDescriptorForPolymorphicContext(*atomic, eTree::makeList(ctx, {known, known})),
            0u)
      << "a stored 0 stays whatever the actual types";
}

TEST_P(functorLayoutTest, StructureKinds) {
  eFunctorInfo* words = only(CC::cc_c, str(), addressInt());
  EXPECT_TRUE(allArgumentsFitInFieldAndAligned(*words, word()));
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_functorless(*words), eTree::typeKind::functorlessType);
  EXPECT_EQ(_gen_GetRunTimeTypeDescriptorKind_compoundType(*words->_tryGetDomain()),
            eTree::typeKind::functorlessType);
}

}  // namespace
}  // namespace zrk::compiler::testing
