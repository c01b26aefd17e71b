// Type substitutions: building, substitution, composition, instances.
#include "compiler/eTree/actionEventSource.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/tests/eToolsFixture.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::testing {
namespace {

class typeSubstitutionTest : public eToolsTest {
 protected:
  const eTypeExpression* parameter(std::u16string_view name) {
    return make<T::typeVariable>(ctx, typeVariable(name, true));
  }
  const eTypeExpression* local(std::u16string_view name) { return make<T::typeVariable>(ctx, typeVariable(name)); }
  const eTypeExpression* anonymous() {
    return make<T::typeVariable>(ctx, make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(3, 1))));
  }
  const eTypeExpression* predicateType(std::initializer_list<const eTypeExpression*> arguments,
                                       const eTypeExpression* result) {
    return eTools::mk_arrowType(ctx, at(1, 1), eTree::makeList(ctx, arguments), result, predicateMode::pm_procedure,
                                CallingConvention::cc_zarnik);
  }
  typeSubstitution* mapping(std::initializer_list<const eTypeVariable*> formals,
                            std::initializer_list<const eTypeExpression*> actuals) {
    return typeSubstitution::_new(ctx, at(9, 9), eTree::makeList(ctx, formals), eTree::makeList(ctx, actuals));
  }
};

TEST_F(typeSubstitutionTest, TheNullSubstitutionGivesAnEqualType) {
  auto* null = typeSubstitution::null(ctx);
  EXPECT_EQ(null, typeSubstitution::null(ctx));
  auto* name = integer();
  EXPECT_EQ(null->substitute(name), name) << "an unqualified name is the very same object";
  auto* arrow = predicateType({integer(), local(u"A")}, string());
  auto* copy = null->substitute(arrow);
  EXPECT_TRUE(eTree::equalValues(copy->as<T::arrowType>()->result, arrow->as<T::arrowType>()->result));
  EXPECT_NE(copy->as<T::arrowType>()->arguments, arrow->as<T::arrowType>()->arguments);
  EXPECT_EQ(copy->as<T::arrowType>()->info, arrow->as<T::arrowType>()->info);
  EXPECT_TRUE(null->getAll_nd().empty());
  auto* compound = make<T::compoundType>(ctx, List<const eMemberDeclaration*>{}, eTree::noTerm());
  EXPECT_EQ(null->substitute(compound), compound);
}

TEST_F(typeSubstitutionTest, FormalsMapToBoxedActualsOfTheSameCount) {
  EXPECT_EQ(internalErrorOf([&] { mapping({typeVariable(u"A", true), typeVariable(u"B", true)}, {integer()}); }),
            u"Internal error: Wrong number of actual parameters");
  EXPECT_TRUE(mapping({}, {})->getAll_nd().empty());
  auto* s = mapping({typeVariable(u"B", true), typeVariable(u"L"), typeVariable(u"A", true)},
                    {string(), integer(), integer()});
  auto entries = s->getAll_nd();
  ASSERT_EQ(entries.size(), 2u) << "a local formal drops its actual";
  EXPECT_EQ(entries[0].first, intern(u"A"));
  EXPECT_EQ(entries[1].first, intern(u"B"));
  auto* result = s->substitute(predicateType({parameter(u"A"), local(u"A")}, parameter(u"B")))->as<T::arrowType>();
  EXPECT_TRUE(eTree::equalValues(result->arguments->list().front(), entries[0].second));
  EXPECT_TRUE(result->arguments->list().tail().front()->as<T::typeVariable>()) << "locals stay";
  EXPECT_EQ(result->result, entries[1].second);
}

TEST_F(typeSubstitutionTest, CompositionKeepsOnlyTheFirstsNames) {
  auto* first = mapping({typeVariable(u"A", true)}, {parameter(u"X")});
  auto* second = mapping({typeVariable(u"X", true), typeVariable(u"Y", true)}, {string(), integer()});
  auto* composed = typeSubstitution::_new_composeSubst(ctx, *first, *second);
  auto entries = composed->getAll_nd();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, intern(u"A"));
  EXPECT_TRUE(eTree::equalValues(entries[0].second, second->getAll_nd()[0].second));
  auto* viaCompose = typeSubstitution::_new_compose(ctx, at(1, 1), eTree::makeList(ctx, {typeVariable(u"A", true)}),
                                                    eTree::makeList(ctx, {parameter(u"X")}), *second);
  EXPECT_TRUE(eTree::equalValues(viaCompose->getAll_nd()[0].second, entries[0].second));
}

TEST_F(typeSubstitutionTest, ANameUnderASubstitutionCarriesTheComposition) {
  auto* s = mapping({typeVariable(u"A", true)}, {integer()});
  auto* name = string();
  auto* substituted = s->substitute(name)->as<T::typeName>();
  ASSERT_TRUE(substituted);
  EXPECT_NE(substituted->name->info, name->as<T::typeName>()->name->info);
  EXPECT_EQ(substituted->name->info->getTypeSubstitution()->getAll_nd().size(), 0u)
      << "the old substitution's names (none) composed with this one";
}

TEST_F(typeSubstitutionTest, AnInstanceMakesOneMetaVariablePerLocalName) {
  auto* null = typeSubstitution::null(ctx);
  List<const eTypeExpression*> variables;
  auto* type = null->instance(predicateType({local(u"A"), local(u"A"), local(u"B")}, local(u"A")), variables);
  ASSERT_EQ(variables.size(), 2u);
  auto arguments = type->as<T::arrowType>()->arguments->list();
  EXPECT_EQ(arguments.front(), variables.front());
  EXPECT_EQ(arguments.tail().front(), variables.front());
  EXPECT_EQ(arguments.tail().tail().front(), variables.tail().front());
  EXPECT_EQ(type->as<T::arrowType>()->result, variables.front());

  null->instance(predicateType({anonymous(), anonymous()}, eTree::noTypeExpression()), variables);
  EXPECT_EQ(variables.size(), 2u) << "every anonymous variable its own";
}

TEST_F(typeSubstitutionTest, AnUnsolvedMetaVariableIsReportedOncePerInstance) {
  auto* null = typeSubstitution::null(ctx);
  auto unsolved = eTools::mk_eTypeMetaVariable(ctx, u"T");
  auto solved = eTools::mk_eTypeMetaVariable(ctx, u"S");
  actionEventSource undo;
  ASSERT_TRUE(solved.info->trySetType(undo, integer()));
  EXPECT_EQ(null->substitute(solved.type), solved.type) << "substitute does not follow a solution";
  List<const eTypeExpression*> variables;
  auto* type = null->instance(predicateType({unsolved.type, unsolved.type, solved.type}, eTree::noTypeExpression()),
                              variables);
  auto arguments = type->as<T::arrowType>()->arguments->list();
  EXPECT_EQ(arguments.front(), eTree::noTypeExpression());
  EXPECT_TRUE(arguments.tail().tail().front()->as<T::typeName>());
  EXPECT_EQ(reported(520).size(), 1u);
  null->instance(unsolved.type, variables);
  auto reports = reported(520);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].text, u"Impossible to determine the type of the term");
}

TEST_F(typeSubstitutionTest, CompoundTypesCannotBeInstanced) {
  auto* compound = make<T::compoundType>(ctx, List<const eMemberDeclaration*>{}, eTree::noTerm());
  List<const eTypeExpression*> variables;
  try {
    typeSubstitution::null(ctx)->instance(predicateType({compound}, eTree::noTypeExpression()), variables);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Arguments"), u"Compound domains cannot be 'instanced'");
  }
}

}  // namespace
}  // namespace zrk::compiler::testing
