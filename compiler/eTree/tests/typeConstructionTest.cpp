// Type construction and the substitution of type arguments.
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

class TypeConstruction : public eTreeTest {
 protected:
  std::string show(const eTypeExpression* type) { return text(eTree::text(type)); }
  bool isBoxOf(const eTypeExpression* result, const eTypeExpression* inner) {
    auto* box = result->as<T::boxType>();
    return box && box->type == inner;
  }
};

// Boxing applies to undetermined types and to numbers wider than 32 bits
// on x86; a 32-bit integer, a string and a box stay as they are.
TEST_F(TypeConstruction, BoxingAppliesWhereAValueNeedsABox) {
  auto* integerType = integer();
  auto* boxed = make<T::boxType>(ctx, integerType);
  auto* stringType = string();
  EXPECT_EQ(mk_boxType(ctx, integerType), integerType);
  EXPECT_EQ(mk_boxType(ctx, boxed), boxed);
  EXPECT_EQ(mk_boxType(ctx, stringType), stringType);
  auto* wide = integer64();
  EXPECT_TRUE(isBoxOf(mk_boxType(ctx, wide), wide));
  auto* realType = real();
  EXPECT_TRUE(isBoxOf(mk_boxType(ctx, realType), realType));
  auto* var = variableType(u"A");
  EXPECT_TRUE(isBoxOf(mk_boxType(ctx, var), var));
  auto meta = mk_eTypeMetaVariable(ctx, u"T");
  EXPECT_TRUE(isBoxOf(mk_boxType(ctx, meta.type), meta.type));
  actionEventSource undo;
  ASSERT_TRUE(meta.info->trySetType(undo, realType));
  EXPECT_TRUE(isBoxOf(mk_boxType(ctx, meta.type), realType));
  EXPECT_EQ(removeBoxType(boxed), integerType);
  EXPECT_EQ(removeBoxType(integerType), integerType);
}

TEST_F(TypeConstruction, OnX64NoNumberNeedsABox) {
  useOptions(u"/MACH:x64");
  auto* wide = integer64();
  EXPECT_EQ(mk_boxType(ctx, wide), wide);
}

TEST_F(TypeConstruction, APredicateTypeWithoutArguments) {
  auto* arrow = mk_arrowType(ctx, at(3, 3), {}, eTree::noTypeExpression(), predicateMode::pm_procedure,
                             CallingConvention::cc_stdcall)
                    ->as<T::arrowType>();
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow->arguments->list().empty());
  EXPECT_TRUE(arrow->flows->as<eFlowPattern::flowPattern>()->flows.empty());
  EXPECT_TRUE(arrow->ellipsis->as<eEllipsisType::noEllipsis>());
  EXPECT_EQ(arrow->info->originalArity(), 0);
  EXPECT_EQ(arrow->info->_getMode(), predicateMode::pm_procedure);
  EXPECT_EQ(arrow->info->actualCallingConvention(), CallingConvention::cc_stdcall);
  auto* withTwo = mk_arrowType(ctx, at(3, 3), eTree::makeList(ctx, {integer(), string()}), integer(),
                               predicateMode::pm_determ, CallingConvention::cc_zarnik)
                      ->as<T::arrowType>();
  auto flows = withTwo->flows->as<eFlowPattern::flowPattern>()->flows;
  ASSERT_EQ(flows.size(), 2u);
  EXPECT_TRUE(flows.front()->as<eFlow::input>());
  EXPECT_NE(flows.front()->as<eFlow::input>()->info, flows.back()->as<eFlow::input>()->info);
  EXPECT_EQ(withTwo->info->originalArity(), 2);
}

TEST_F(TypeConstruction, TheTypeNameOfADomain) {
  auto* generic = domain(u"Pair", eTree::noTypeExpression(), nullptr,
                         eTree::makeList(ctx, {typeVariable(u"A"), typeVariable(u"B")}));
  auto* named = mk_typeName(ctx, at(4, 4), generic)->as<T::typeApplication>();
  ASSERT_TRUE(named);
  EXPECT_EQ(named->name->symbol, intern(u"pair"));
  EXPECT_EQ(named->name->string, u"Pair");
  EXPECT_TRUE(named->name->scope->as<eScopeExprOpt::noScope>());
  ASSERT_EQ(named->arguments.size(), 2u);
  EXPECT_EQ(named->arguments.front()->as<T::typeVariable>()->variable->as<eTypeVariable::name>()->string, u"A");
  EXPECT_TRUE(named->name->info->isDeclared());
  EXPECT_TRUE(mk_typeName(ctx, at(4, 4), domain(u"plain", eTree::noTypeExpression()))->as<T::typeName>());

  auto* constant = make<eMemberDeclaration::constant>(ctx, newInfo<eConstantInfo>(at(4, 1), u"c"));
  std::u16string error = internalErrorOf([&] { mk_typeName(ctx, at(4, 4), constant); });
  EXPECT_EQ(text(error), "Internal error: Expected domain: test::c");
}

TEST_F(TypeConstruction, TheListTypeOfAnElementType) {
  declareListDomain();
  auto* integerType = integer();
  auto* list = mk_listType(ctx, at(5, 5), integerType)->as<T::typeApplication>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->name->string, u"*");
  EXPECT_EQ(list->name->symbol, intern(u"*"));
  EXPECT_EQ(list->arguments.front(), integerType);
  EXPECT_EQ(list->name->info->domainInfo(), ctx.listDeclaration()->as<eMemberDeclaration::domain>()->info);
}

TEST_F(TypeConstruction, TheListTypeNeedsTheBuiltInListDomain) {
  auto raised = runTimeErrorOf([&] { mk_listType(ctx, at(5, 5), integer()); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->first, 329u);
}

TEST_F(TypeConstruction, SubstitutingTypeArguments) {
  declareListDomain();
  auto* a = typeVariable(u"A");
  auto* integerType = integer();
  auto* listOfA = mk_listType(ctx, at(6, 6), make<T::typeVariable>(ctx, a));
  auto* result = substituteTypeVariables(ctx, eTree::makeList(ctx, {integerType}), eTree::makeList(ctx, {a}), listOfA);
  auto* application = result->as<T::typeApplication>();
  ASSERT_TRUE(application);
  EXPECT_NE(result, listOfA);
  EXPECT_EQ(application->name, listOfA->as<T::typeApplication>()->name);  // names are shared
  EXPECT_EQ(application->arguments.front(), integerType);

  // An anonymous variable, and a name with another prefix flag, stay.
  auto* anonymous = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(6, 1)));
  auto* prefixedA = typeVariable(u"A", true);
  auto actuals = eTree::makeList(ctx, {integerType});
  auto formals = eTree::makeList(ctx, {a});
  EXPECT_EQ(doSubstitution(ctx, actuals, formals, anonymous)->as<T::typeVariable>()->variable, anonymous);
  EXPECT_EQ(doSubstitution(ctx, actuals, formals, prefixedA)->as<T::typeVariable>()->variable, prefixedA);
  // The same name in another object matches; extra formals leave theirs.
  EXPECT_EQ(doSubstitution(ctx, actuals, formals, typeVariable(u"A")), integerType);
  auto* b = typeVariable(u"B");
  EXPECT_EQ(doSubstitution(ctx, actuals, eTree::makeList(ctx, {a, b}), b)->as<T::typeVariable>()->variable, b);

  // Nothing to replace: still a new tree.
  auto* unchanged = substituteTypeVariables(ctx, actuals, formals, integerType);
  EXPECT_NE(unchanged, integerType);
  EXPECT_TRUE(eTree::equalValues(unchanged, integerType));
}

TEST_F(TypeConstruction, SubstitutionRefusesCompoundTypesAndFreeArgumentLists) {
  auto* compound = make<T::compoundType>(ctx, List<const eMemberDeclaration*>(), eTree::noTerm());
  EXPECT_EQ(internalErrorOf([&] { substituteTypeVariables(ctx, {}, {}, compound); }),
            u"Internal error: substituteTypeVariables: Should not be call on compound domains");
  auto* free = make<T::arrowType>(ctx, eArrowTypeInfo::_new_instance(ctx, at(1, 1)), eTypeExpressionList::_free(ctx),
                                  make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                  make<eFlowPattern::allIn>(ctx, at(1, 1)));
  try {
    substituteTypeVariables(ctx, {}, {}, free);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Arguments").value_or(u""), u"eTypeExpressionList contains a free element");
  }
}

}  // namespace
}  // namespace zrk::compiler::testing
