// Deep copies: which information objects are new and which are shared,
// term references, the copy modes, types, clauses and members.
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Copy/clauseAndMemberCopy.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/typeEquality.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/tests/termBuilders.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

class copyTest : public termBuilders {
 protected:
  const eTerm* one() {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 1)),
                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{1, true}));
  }
};

TEST_F(copyTest, EveryInformationObjectIsNewExceptTheSharedOnes) {
  EXPECT_EQ(copyTerm(ctx, eTree::noTerm()), eTree::noTerm());
  eClauseInfo* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* occurrence = eVariableInfo::_new(ctx, at(3, 1));
  occurrence->setVariableInfo(variableInfo::_new(ctx, at(3, 1), intern(u"X"), u"X", *clause));
  auto* X = make<E::location>(ctx, eTermInfo::_new(ctx, at(3, 1)),
                              make<eLocation::variableName>(ctx, occurrence, intern(u"X"), u"X"));
  auto* type = typeNamed(u"t");
  auto* typeTerm = make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(1, 1)), type);
  auto* component = make<eLocation::functorComponent>(ctx, eVariableInfo::_new(ctx, at(1, 1)), variableAt(u"Y"),
                                                      functor(u"f"), 1u);
  auto* argument = make<eLocation::argument>(ctx, eVariableInfo::_new(ctx, at(1, 1)), 2);
  auto* call = make<E::termApplication>(
      ctx, eApplicationInfo::_new(ctx, at(2, 1)), name(u"p"),
      list<const eTerm*>({typeTerm, make<E::location>(ctx, eTermInfo::_new(ctx, at(1, 1)), component),
            make<E::location>(ctx, eTermInfo::_new(ctx, at(1, 1)), argument)}));
  const eTerm* input = conj(unify(X, one()), call);
  occurrence->setBindingStateBefore(make<eBindingState::freeBS>(ctx));

  const eTerm* copy = copyTerm(ctx, input);
  EXPECT_EQ(text(term2Message(copy)), text(term2Message(input)));
  auto* a = input->as<E::andTerm>();
  auto* b = copy->as<E::andTerm>();
  ASSERT_TRUE(b);
  EXPECT_NE(a->info, b->info);
  auto* u1 = a->first->as<E::unify>();
  auto* u2 = b->first->as<E::unify>();
  EXPECT_NE(u1->info, u2->info);
  auto* x2 = u2->left->as<E::location>()->value->as<eLocation::variableName>();
  EXPECT_NE(x2->info, occurrence);
  EXPECT_EQ(x2->info->_isVariableInfoSet(), occurrence->_isVariableInfoSet());
  // A binding state set on the copy's occurrence stays there.
  x2->info->resetBindingStateBefore(make<eBindingState::boundBS>(ctx));
  EXPECT_TRUE(occurrence->_getBindingStateBefore()->as<eBindingState::freeBS>());
  EXPECT_EQ(u2->right->as<E::constant>()->literal, u1->right->as<E::constant>()->literal);
  EXPECT_NE(u2->right->as<E::constant>()->info, u1->right->as<E::constant>()->info);

  auto* c1 = a->second->as<E::termApplication>();
  auto* c2 = b->second->as<E::termApplication>();
  EXPECT_NE(c1->info, c2->info);
  EXPECT_NE(c1->function->as<E::namedTerm>()->selector->info, c2->function->as<E::namedTerm>()->selector->info);
  auto it = c2->arguments.begin();
  auto* typeCopy = (*it)->as<E::typeExpressionTerm>();
  EXPECT_NE(typeCopy->info, typeTerm->info);
  EXPECT_EQ(typeCopy->type, type);
  auto* componentCopy = (*++it)->as<E::location>()->value->as<eLocation::functorComponent>();
  EXPECT_NE(componentCopy, component);
  EXPECT_EQ(componentCopy->info, component->info);
  EXPECT_NE(componentCopy->functor->info, component->functor->info);
  EXPECT_EQ((*++it)->as<E::location>()->value, argument);
}

TEST_F(copyTest, TermReferences) {
  auto* shared = make<E::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, call(u"q", {var(u"Y")})));
  const eTerm* input = conj(shared, shared);
  auto* copy = copyTerm(ctx, input)->as<E::andTerm>();
  auto* r1 = copy->first->as<E::termReference>();
  auto* r2 = copy->second->as<E::termReference>();
  ASSERT_TRUE(r1 && r2);
  EXPECT_NE(r1->info, r2->info);
  EXPECT_NE(r1->info, shared->as<E::termReference>()->info);
  EXPECT_NE(r1->info->term(), r2->info->term());
  EXPECT_NE(r1->info->term(), shared->as<E::termReference>()->info->term());
  EXPECT_EQ(text(term2Message(r1->info->term())), "q(Y)");

  auto* sharing = copyTerm_withoutTermReferences(ctx, input)->as<E::andTerm>();
  EXPECT_EQ(sharing->first, shared);
  EXPECT_EQ(sharing->second, shared);
  // References inside a predicate literal are copied all the same.
  auto* predicate = make<E::constant>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                                      make<eLiteral::predicate>(ctx, shared, selector(u"p")));
  auto* literal = copyTerm_withoutTermReferences(ctx, predicate)->as<E::constant>()->literal->as<eLiteral::predicate>();
  EXPECT_NE(literal->object, shared);
  EXPECT_TRUE(literal->object->as<E::termReference>());

  std::u16string error = internalErrorOf([&] { copy_TR_internal(ctx, name(u"n"), copyTermMode::ctm_full); });
  EXPECT_EQ(text(error), "Internal error: term reference expected 'n'");
}

TEST_F(copyTest, WithoutTypeInformation) {
  auto* type = typeNamed(u"t");
  auto* typedSelector = make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(1, 1), type, type, nullptr), folded(u"p"), u"p");
  auto* constant = make<E::constant>(ctx, eTermInfo::_new(ctx, at(1, 1), type, type),
                                     make<eLiteral::predicate>(ctx, eTree::noTerm(), typedSelector));
  auto* full = copyTerm(ctx, constant)->as<E::constant>();
  EXPECT_EQ(full->info->_tryGetType(), type);
  auto* untyped = copyTerm_withoutTypeInfo(ctx, constant)->as<E::constant>();
  EXPECT_EQ(untyped->info->_tryGetType(), nullptr);
  EXPECT_EQ(untyped->literal->as<eLiteral::predicate>()->selector->info->_tryGetType(), type);
}

TEST_F(copyTest, LongChainsCopyInConstantStack) {
  const eTerm* chain = succeed();
  const eTerm* list = nil();
  const eTerm* p = name(u"p");
  for (int i = 0; i < 30000; ++i) {
    chain = conj(p, chain);
    list = cons(p, list);
  }
  EXPECT_TRUE(copyTerm(ctx, chain)->as<E::andTerm>());
  EXPECT_TRUE(isConsCell(copyTerm(ctx, list)));
}

TEST_F(copyTest, TypesWithAnIntegralArgument) {
  auto* zero = make<E::constant>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                                 make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{0, true}));
  auto* integral = make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(9, 3)), std::nullopt,
                                         make<eRange>(ctx, zero, zero), eTree::noTerm());
  auto* input = arrow({typeNamed(u"t"), integral}, eTree::noTypeExpression(), flows({in(), out()}));
  uint32_t errors = messages.errorCount();
  auto* copy = copyTypeExpression(ctx, input)->as<T::arrowType>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(messages.errorCount(), errors + 1);
  EXPECT_NE(copy->info, input->as<T::arrowType>()->info);
  EXPECT_EQ(copy->arguments->list().tail().front(), eTree::noTypeExpression());
  EXPECT_EQ(text(flowPattern2Message(copy->flows)), "(i,o)");
}

TEST_F(copyTest, ClausesAndMembers) {
  eClauseInfo* root = eClauseInfo::_new(ctx, at(1, 1));
  auto* clause = make<eClause>(ctx, root, make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(u"q"), u"q"),
                               list({var(u"X")}), eTree::noTerm(), succeed());
  const eClause* copy = copyClause(ctx, clause);
  EXPECT_NE(copy->info, root);
  EXPECT_EQ(copy->info->cloneRoot(), root);
  EXPECT_EQ(copy->info->cloneFamilyNumber(), root->cloneFamilyNumber() + 1);
  EXPECT_EQ(root->_getClone_nd().size(), 1u);

  auto* type = arrow({typeNamed(u"t")});
  auto* predicate = make<eMemberDeclaration::predicate>(
      ctx, ePredicateInfo::_new(ctx, at(1, 1), 1, folded(u"p"), u"p", testScope, type, eMemberKind::classMember));
  auto* copied = copyMember_withCursor(ctx, predicate, at(7, 7))->as<eMemberDeclaration::predicate>();
  ASSERT_TRUE(copied);
  EXPECT_NE(copied->info, predicate->as<eMemberDeclaration::predicate>()->info);
  EXPECT_NE(copied->info->type(), type);
  EXPECT_EQ(syntax::lineOf(copied->info->getCursor().start()), 7u);

  auto* constructor = make<eMemberDeclaration::constructor>(
      ctx, ePredicateInfo::_new(ctx, at(1, 1), 0, folded(u"new"), u"new", testScope, arrow({}), eMemberKind::objectMember));
  EXPECT_EQ(text(internalErrorOf([&] { copyMember(ctx, constructor); })), "Internal error: Unexpected member: test::new/0");
}

// A property copy: a new information with copies of its predicate view,
// implementing predicate and declaration, native arrow type and linked get
// property; a copy with a cursor places the implementing predicate there.
TEST_F(copyTest, PropertyCopies) {
  auto property = [&](const eFlow* flow) {
    return ePropertyInfo::_new(ctx, at(5, 1), folded(u"size"), u"size", testScope, typeNamed(u"t"), flow,
                               eMemberKind::objectMember);
  };
  ePropertyInfo* get = property(make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(5, 2))));
  ePropertyInfo* set = property(make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(5, 2))));
  set->roPropertyOpt(get);
  set->inversedFlowPropertyExists(true);
  set->setNativeArrowType(arrow({typeNamed(u"t")}));
  set->createPredicateDeclaration_IfNeed();
  auto* member = make<eMemberDeclaration::property>(ctx, set);

  for (bool withCursor : {false, true}) {
    SCOPED_TRACE(withCursor);
    const eMemberDeclaration* result =
        withCursor ? copyMember_withCursor(ctx, member, at(9, 3)) : copyMember(ctx, member);
    auto* copied = result->as<eMemberDeclaration::property>();
    ASSERT_TRUE(copied);
    ePropertyInfo* copy = copied->info;
    EXPECT_NE(copy, set);
    EXPECT_FALSE(copy->isReadOnly());
    EXPECT_TRUE(copy->inversedFlowPropertyExists());
    EXPECT_NE(copy->type(), set->type());
    EXPECT_TRUE(eTypeTools::isEqual_eTypeExpression(copy->type(), set->type()));
    EXPECT_NE(copy->_getPredicateArrowType(), set->_getPredicateArrowType());
    EXPECT_EQ(text(typeExpression2Message(copy->_getPredicateArrowType())),
              text(typeExpression2Message(set->_getPredicateArrowType())));
    ASSERT_TRUE(copy->_tryGetNativeArrowType());
    EXPECT_NE(copy->_tryGetNativeArrowType(), set->_tryGetNativeArrowType());
    ASSERT_TRUE(copy->roPropertyOpt());
    EXPECT_NE(copy->roPropertyOpt(), get);
    EXPECT_TRUE(copy->roPropertyOpt()->isReadOnly());
    ePredicateInfo* implementation = copy->_tryGetImplementationPredicateInfo();
    ASSERT_TRUE(implementation);
    EXPECT_NE(implementation, set->_tryGetImplementationPredicateInfo());
    EXPECT_EQ(syntax::lineOf(implementation->getCursor().start()), withCursor ? 9u : 5u);
    EXPECT_EQ(syntax::lineOf(copy->getCursor().start()), withCursor ? 9u : 5u);
    auto* declaration = copy->_tryGetPredicateDeclaration();
    ASSERT_TRUE(declaration && declaration->as<eMemberDeclaration::predicate>());
    EXPECT_NE(declaration, set->_tryGetPredicateDeclaration());
  }
  ePropertyInfo* plain = ePropertyInfo::_new_copy(ctx, *get);
  EXPECT_EQ(plain->_tryGetImplementationPredicateInfo(), nullptr);
  EXPECT_EQ(plain->_tryGetPredicateDeclaration(), nullptr);
  EXPECT_EQ(plain->roPropertyOpt(), nullptr);
}

}  // namespace
}  // namespace zrk::compiler::testing
