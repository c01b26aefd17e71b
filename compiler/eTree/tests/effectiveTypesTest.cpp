// Effective types, synonym unfolding, meta-variables, flow lists and byte
// sizes.
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

TEST_F(eTreeTest, TheEffectiveTypeDropsFormalNamesAndFollowsBoundMetaVariables) {
  auto* integerType = integer();
  auto* twiceNamed = make<T::formallyNamedType>(ctx, make<T::formallyNamedType>(ctx, integerType, u"A"), u"B");
  EXPECT_EQ(getEffectiveType(ctx, twiceNamed), integerType);

  // A box is made anew around the effective inner type where boxing
  // applies: a wide number on x86, a type variable.
  auto* wide = integer64();
  auto* boxedNamed = getEffectiveType(ctx, make<T::boxType>(ctx, make<T::formallyNamedType>(ctx, wide, u"A")));
  ASSERT_TRUE(boxedNamed->as<T::boxType>());
  EXPECT_EQ(boxedNamed->as<T::boxType>()->type, wide);
  EXPECT_EQ(getEffectiveType(ctx, make<T::boxType>(ctx, make<T::formallyNamedType>(ctx, integerType, u"A"))),
            integerType);

  actionEventSource undo;
  auto first = mk_eTypeMetaVariable(ctx, u"T");
  auto second = mk_eTypeMetaVariable(ctx, u"T");
  EXPECT_EQ(getEffectiveType(ctx, first.type), first.type);  // unbound: itself
  ASSERT_TRUE(second.info->trySetType(undo, integerType));
  ASSERT_TRUE(first.info->trySetType(undo, second.type));
  EXPECT_EQ(getEffectiveType(ctx, first.type), integerType);

  // Inner types of other alternatives are not visited.
  declareListDomain();
  auto* listOfNamed = mk_listType(ctx, at(1, 1), make<T::formallyNamedType>(ctx, integerType, u"A"));
  EXPECT_EQ(getEffectiveType(ctx, listOfNamed), listOfNamed);
  EXPECT_EQ(getEffectiveType(ctx, eTree::noTypeExpression()), eTree::noTypeExpression());
}

TEST_F(eTreeTest, SynonymsUnfoldToTheirDefinitions) {
  auto* integerType = integer();
  auto* inner = mk_typeName(ctx, at(1, 1), domain(u"count", integerType, integerType));
  auto* outer = mk_typeName(ctx, at(1, 1), domain(u"total", inner, inner));
  // The definition comes through the substitution of the domain's type
  // parameters, which rebuilds it: an equal type.
  EXPECT_TRUE(eTree::equalValues(unfoldSynonymType(ctx, outer), integerType));
  EXPECT_EQ(unfoldSynonymType(ctx, integerType), integerType);  // not a synonym

  // A synonym of a box of a synonym: the box is made anew around the
  // unfolded type, where boxing applies to it.
  auto* wide = integer64();
  auto* wideSynonym = mk_typeName(ctx, at(1, 1), domain(u"big", wide, wide));
  auto* boxSynonym = mk_typeName(ctx, at(1, 1), domain(u"boxed", eTree::noTypeExpression(), make<T::boxType>(ctx, wideSynonym)));
  auto* unfolded = unfoldSynonymType(ctx, boxSynonym)->as<T::boxType>();
  ASSERT_TRUE(unfolded);
  EXPECT_TRUE(eTree::equalValues(unfolded->type, wide));

  // A generic synonym takes its arguments; an erroneous one does not unfold.
  auto* a = typeVariable(u"A");
  declareListDomain();
  auto* listOfA = mk_listType(ctx, at(1, 1), make<T::typeVariable>(ctx, a));
  auto* generic = domain(u"items", listOfA, listOfA, eTree::makeList(ctx, {a}));
  auto* itemsOfInteger = make<T::typeApplication>(ctx, mk_typeName(ctx, at(1, 1), generic)->as<T::typeApplication>()->name,
                                                  eTree::makeList(ctx, {integerType}));
  auto* expanded = unfoldSynonymType(ctx, itemsOfInteger)->as<T::typeApplication>();
  ASSERT_TRUE(expanded);
  EXPECT_EQ(expanded->name->string, u"*");
  EXPECT_EQ(expanded->arguments.front(), integerType);
  auto* broken = domain(u"broken", integerType, integerType);
  broken->as<eMemberDeclaration::domain>()->info->errorFlag(true);
  auto* brokenName = mk_typeName(ctx, at(1, 1), broken);
  EXPECT_EQ(unfoldSynonymType(ctx, brokenName), brokenName);
}

TEST_F(eTreeTest, MetaVariablesAreNumberedPerSourceFile) {
  EXPECT_EQ(mk_eTypeMetaVariable(ctx, u"T").info->seqenceNumber(), 1u);
  EXPECT_EQ(mk_eTypeMetaVariable(ctx, u"X").info->seqenceNumber(), 2u);
  ctx.cleanup();
  auto again = mk_eTypeMetaVariable(ctx, u"T");
  EXPECT_EQ(again.info->seqenceNumber(), 1u);
  EXPECT_EQ(text(eTree::text(again.type)), "typeMetaVariable(<" + std::to_string(again.info->serial()) + ">, \"T\", 1)");
}

TEST_F(eTreeTest, TheDefaultConstantTypeIsAMetaVariableNamedCT) {
  auto* ct = mk_DefaultConstantType(ctx);
  EXPECT_TRUE(isDefaultConstantType(ct));
  EXPECT_NE(mk_DefaultConstantType(ctx), ct);
  EXPECT_FALSE(isDefaultConstantType(mk_eTypeMetaVariable(ctx, u"ct").type));
  EXPECT_FALSE(isDefaultConstantType(make<T::formallyNamedType>(ctx, ct, u"C")));
}

TEST_F(eTreeTest, FlowListsOfFlowPatterns) {
  auto types = eTree::makeList(ctx, {integer(), integer(), string()});
  auto flows = tryGetFlow_list(ctx, types, make<eFlowPattern::allIn>(ctx, at(7, 7)));
  ASSERT_TRUE(flows);
  ASSERT_EQ(flows->size(), 3u);
  for (const eFlow* f : *flows) {
    ASSERT_TRUE(f->as<eFlow::input>());
    EXPECT_EQ(f->as<eFlow::input>()->info->getCursor().where, at(7, 7).where);
  }
  EXPECT_TRUE(tryGetFlow_list(ctx, {}, make<eFlowPattern::allIn>(ctx, at(7, 7)))->empty());
  auto written = eTree::makeList<const eFlow*>(ctx, {make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(7, 1)))});
  EXPECT_EQ(tryGetFlow_list(ctx, types, make<eFlowPattern::flowPatternWithEllipsis>(ctx, written))->front(),
            written.front());
  auto* anyflow = make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(7, 1)));
  EXPECT_FALSE(tryGetFlow_list(ctx, types, anyflow));
  std::u16string error = internalErrorOf([&] { getFlow_list(ctx, types, anyflow); });
  EXPECT_EQ(text(error), "Internal error: getFlow_list: Unexpected flowpattern 'anyflow'");
}

TEST_F(eTreeTest, ByteSizesOfBitSizes) {
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 4}, {32, 4}, {33, 8}, {64, 8}};
  for (auto [bits, bytes] : cases) EXPECT_EQ(bitSizes_2_ByteSizeInMemory(ctx, bits), bytes) << bits;
  EXPECT_EQ(internalErrorOf([&] { bitSizes_2_ByteSizeInMemory(ctx, 65); }),
            u"Internal error: eTools::bitSizes_2_ByteSizeInMemory: Unsupported bits_size attribute '65'");
  messages.flush();
  EXPECT_EQ(messages.collected().back().cursor, state.programTreeCursor());
}

TEST(CallingConventions, OnlyTheLanguagesOwnConventionNeedsBoxing) {
  EXPECT_TRUE(isCallingConventionRequireBoxing(CallingConvention::cc_zarnik));
  for (auto cc : {CallingConvention::cc_c, CallingConvention::cc_stdcall, CallingConvention::cc_fastcall,
                  CallingConvention::cc_inline, CallingConvention::cc_thiscall})
    EXPECT_FALSE(isCallingConventionRequireBoxing(cc));
}

}  // namespace
}  // namespace zrk::compiler::testing
