// The declaration information: member defaults, symbols and external
// names, usage marking, predicates (constructors, link names, copies),
// properties, constants and reserved terms, and domains (kinds, base
// domains, the unfolding guard, the compound classification).
#include <vector>

#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using M = eMemberDeclaration;

class declarationInfoTest : public eTreeTest {
 protected:
  eDomainInfo* newDomain(std::u16string_view name, const eTypeExpression* type = eTree::noTypeExpression()) {
    return eDomainInfo::_new(ctx, at(3, 1), 0, folded(name), name, testScope, type);
  }
  const eTypeExpression* nameOf(eDomainInfo* domain) {
    return eTools::mk_typeName(ctx, at(3, 5), make<M::domain>(ctx, domain, List<const eTypeVariable*>{}));
  }
  const eTerm* str(std::u16string_view text) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(7, 9)), make<eLiteral::string>(ctx, text));
  }
  ePredicateInfo* newPredicate(std::u16string_view name, eScope& scope, int32_t arity = 0) {
    return ePredicateInfo::_new(ctx, at(2, 1), arity, folded(name), name, scope, eTree::noTypeExpression(),
                                eMemberKind::classMember);
  }
};

TEST_F(declarationInfoTest, AFreshMemberHasItsDefaults) {
  ePredicateInfo* p = newPredicate(u"max", testScope);
  EXPECT_EQ(p->_tryGetNormalizedType(), nullptr);
  EXPECT_EQ(p->_getMayBeNormalizedType(), p->type());
  EXPECT_TRUE(p->attributeList().empty());
  EXPECT_EQ(p->_getUsed(), eMemberInfo::isUsedState::unknownState);
  EXPECT_FALSE(p->isDelayed() || p->isInternal() || p->sem_isLinked() || p->browse_isOverloadedOrInternalName());
  EXPECT_EQ(p->recursionFlag(), 0u);
  EXPECT_TRUE(p->isStackCheckOnCallRequired());
  EXPECT_FALSE(p->isConstructor() || p->isAnonymous() || p->isFunctionToPredicate());
  EXPECT_EQ(&p->originalPredicateInfo(), p);

  p->isInternal(true);
  EXPECT_TRUE(p->browse_isOverloadedOrInternalName());
  ePredicateInfo* q = newPredicate(u"q", testScope);
  q->browse_isOverloadedOrInternalName(true);
  EXPECT_FALSE(q->isInternal());
}

TEST_F(declarationInfoTest, SymbolsAreMadeOncePerSourceFile) {
  eScope stack = scopeNamed(u"stack");
  ePredicateInfo* max = newPredicate(u"max", stack);
  EXPECT_EQ(max->_gen_GetExternalName(), u"$max$stack_class");
  referedEntity* first = max->_gen_GetReferedEntity();
  EXPECT_EQ(max->_gen_GetReferedEntity(), first);
  EXPECT_EQ(first->name(), std::optional<std::u16string>(u"$max$stack_class"));
  max->finish_compile1Source();
  EXPECT_NE(max->_gen_GetReferedEntity(), first);

  eScope implementation = scopeNamed(u"stack");
  implementation.isImplement = true;
  ePredicateInfo* local = newPredicate(u"helper", implementation);
  EXPECT_FALSE(local->hasExternalName());
  EXPECT_FALSE(local->_gen_GetReferedEntity()->name());

  auto* constant = eConstantInfo::_new(ctx, at(2, 1), folded(u"max"), u"max", stack, eTree::noTypeExpression(),
                                       eTree::noTerm());
  EXPECT_EQ(constant->_gen_GetExternalName(), u"$max$stack_class$constant$");
}

TEST_F(declarationInfoTest, UsingAMemberMarksItsTypeOnce) {
  eDomainInfo* point = newDomain(u"point");
  auto* p = ePredicateInfo::_new(ctx, at(2, 1), 1, folded(u"p"), u"p", testScope,
                                 eTools::mk_arrowType(ctx, at(2, 3), eTree::makeList(ctx, {nameOf(point)}),
                                                      eTree::noTypeExpression(), predicateMode::pm_procedure,
                                                      CallingConvention::cc_zarnik),
                                 eMemberKind::classMember);
  p->setUsed(eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(point->_getUsed(), eMemberInfo::isUsedState::usedState);
  point->resetUsed(eMemberInfo::isUsedState::unusedState);
  p->setUsed(eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(point->_getUsed(), eMemberInfo::isUsedState::unusedState);
}

TEST_F(declarationInfoTest, TheDefaultConstructorIsNewWithoutArgumentsInAClass) {
  eScope interface = scopeNamed(u"iStack");
  interface.isInterface = true;
  auto make = [&](std::u16string_view name, eScope& scope, int32_t arity) {
    return ePredicateInfo::_new_constructor(ctx, at(2, 1), arity, folded(name), name, scope,
                                            eTree::noTypeExpression(), {});
  };
  EXPECT_TRUE(make(u"New", testScope, 0)->isDefaultConstructor());
  EXPECT_TRUE(make(u"nEW", testScope, 0)->isDefaultConstructor());
  ePredicateInfo* inInterface = make(u"new", interface, 0);
  EXPECT_TRUE(inInterface->isConstructor());
  EXPECT_FALSE(inInterface->isDefaultConstructor());
  EXPECT_FALSE(make(u"new", testScope, 1)->isDefaultConstructor());
  EXPECT_EQ(inInterface->memberKind(), eMemberKind::objectMember);
}

TEST_F(declarationInfoTest, RunTimeLinkNamesBecomeBuiltInOperations) {
  ePredicateInfo* bitAnd = newPredicate(u"bitAnd", testScope, 2);
  bitAnd->setLinkName(str(u"?bitAnd@RunTime@ZRK@@YAIII@Z"));
  bitAnd->checkLinkName();
  EXPECT_EQ(bitAnd->speciallyHandledPredicateOpt(), basicTypes::specialPredicates::bitAndPredicate);

  ePredicateInfo* other = newPredicate(u"bitand2", testScope, 2);
  other->setLinkName(str(u"?BITAND@RunTime@ZRK@@YAIII@Z"));
  other->checkLinkName();
  EXPECT_FALSE(other->speciallyHandledPredicateOpt());

  ePredicateInfo* none = newPredicate(u"plain", testScope);
  none->setLinkName(eTree::noTerm());
  EXPECT_EQ(none->_tryGetLinkName(), nullptr);
  none->checkLinkName();
  EXPECT_FALSE(none->speciallyHandledPredicateOpt());
  EXPECT_TRUE(runTimeErrorOf([&] {
    bitAnd->setLinkName(str(u"again"));
  }));
}

TEST_F(declarationInfoTest, ACopyHasItsOwnLinkNameAndNoSymbolOrUsage) {
  ePredicateInfo* p = newPredicate(u"p", testScope);
  p->setLinkName(str(u"link"));
  p->setNormalizedType(integer());
  p->setUsed(eMemberInfo::isUsedState::usedState);
  ePredicateInfo* copy = ePredicateInfo::_new_copyWithCursor(ctx, *p, at(9, 9));
  EXPECT_NE(copy->_tryGetLinkName(), p->_tryGetLinkName());
  EXPECT_EQ(eTools::term2Message(copy->_tryGetLinkName()), u"\"link\"");
  EXPECT_EQ(copy->_tryGetNormalizedType(), p->_tryGetNormalizedType());
  EXPECT_EQ(copy->_getUsed(), eMemberInfo::isUsedState::unknownState);
  EXPECT_EQ(copy->getCursor().where, at(9, 9).where);
}

TEST_F(declarationInfoTest, ANativeConstructorNeedsNoUseCheck) {
  ePredicateInfo* p = newPredicate(u"p", testScope);
  EXPECT_TRUE(p->needs_onUse());
  p->nativeConstructorOpt(make<M::constructor>(ctx, newPredicate(u"new", testScope)));
  EXPECT_FALSE(p->needs_onUse());
}

TEST_F(declarationInfoTest, APropertyHasAGetAndASetView) {
  const eTypeExpression* type = integer();
  auto* get = ePropertyInfo::_new(ctx, at(5, 1), folded(u"size"), u"size", testScope, type,
                                  make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(5, 2))), eMemberKind::objectMember);
  auto* set = ePropertyInfo::_new(ctx, at(5, 1), folded(u"size"), u"size", testScope, type,
                                  make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(5, 2))), eMemberKind::objectMember);
  EXPECT_TRUE(get->isReadOnly());
  EXPECT_EQ(get->_getPredicateArity(), 0);
  EXPECT_EQ(set->_getPredicateArity(), 1);
  auto* getArrow = get->_getPredicateArrowType()->as<T::arrowType>();
  EXPECT_EQ(getArrow->result, type);
  EXPECT_TRUE(getArrow->arguments->list().empty());
  auto* setArrow = set->_getPredicateArrowType()->as<T::arrowType>();
  EXPECT_EQ(setArrow->arguments->list().front(), type);
  EXPECT_EQ(setArrow->info->_getCallingConvention(), CallingConvention::cc_stdcall);

  EXPECT_EQ(set->_tryGetImplementationPredicateInfo(), nullptr);
  ePredicateInfo* implementation = set->_getImplementationPredicateInfo();
  EXPECT_EQ(set->_getImplementationPredicateInfo(), implementation);
  EXPECT_EQ(implementation->arity(), 1);
  EXPECT_EQ(implementation->implementationOfPropertyOpt(), set);
  const eTypeExpression* retyped = eTree::noTypeExpression();
  set->resetPredicateArrowType(retyped);
  EXPECT_EQ(implementation->type(), retyped);

  auto* generic = ePropertyInfo::_new(ctx, at(5, 1), folded(u"item"), u"item", testScope, variableType(u"T"),
                                      make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(5, 2))), eMemberKind::objectMember);
  EXPECT_EQ(generic->_getPredicateArrowType()->as<T::arrowType>()->info->_getCallingConvention(),
            CallingConvention::cc_zarnik);
}

TEST_F(declarationInfoTest, ConstantsAndReservedTerms) {
  auto* implicit = eConstantInfo::_new(ctx, at(2, 1), folded(u"c"), u"c", testScope,
                                       eTools::mk_DefaultConstantType(ctx), integral(1));
  EXPECT_FALSE(implicit->isTypeDefinedExplicitly());
  auto* typed = eConstantInfo::_new(ctx, at(2, 1), folded(u"d"), u"d", testScope, integer(), integral(1));
  EXPECT_TRUE(typed->isTypeDefinedExplicitly());
  EXPECT_EQ(typed->arity(), 0);

  eDomainInfo* facts = eDomainInfo::_new_FactDB(ctx, at(3, 1), 0, folded(u"db"), u"db", testScope,
                                                eTree::noTypeExpression(), eMemberKind::classMember);
  auto* named = eConstantInfo::_new(ctx, at(2, 1), folded(u"e"), u"e", testScope, integer(),
                                    make<eTerm::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(2, 5)), nameOf(facts)));
  EXPECT_EQ(named->_isFactDbRepresentation(), facts);
  EXPECT_EQ(typed->_isFactDbRepresentation(), nullptr);

  auto* assert = eReservedTermInfo::_new(ctx, at(2, 1), 1, folded(u"assert"), u"assert", testScope,
                                         eTree::noTypeExpression());
  EXPECT_FALSE(assert->_tryGetSpeciallyHandledPredicates());
  EXPECT_EQ(assert->_gen_GetExternalName(), u"$assert$test_class");
  assert->setSpeciallyHandledPredicates(basicTypes::specialPredicates::isErroneousPredicate);
  EXPECT_TRUE(runTimeErrorOf([&] { assert->setSpeciallyHandledPredicates(basicTypes::specialPredicates::isErroneousPredicate); }));
}

TEST_F(declarationInfoTest, AFreshDomainHasItsDefaults) {
  for (bool x64 : {false, true}) {
    useOptions(x64 ? u"/MACH:x64" : u"/MACH:x86");
    eDomainInfo* domain = newDomain(u"d");
    EXPECT_EQ(domain->effectiveAlignment(), x64 ? 8u : 4u);
    EXPECT_EQ(domain->functorArity(), -1);
    EXPECT_EQ(domain->unifyOperationKind(), basicTypes::unifyOperationKind::unifyAs_Unsigned);
    EXPECT_EQ(domain->nextIndex(), 1u);
    EXPECT_EQ(domain->_tryGetBaseType(), nullptr);
    EXPECT_EQ(domain->_getInfoOfBaseDomain(), domain);
    EXPECT_FALSE(domain->isPredicateDomain() || domain->isFactDB() || domain->isClosure());
  }
  auto* predicateDomain = newDomain(u"p", eTools::mk_arrowType(ctx, at(3, 3), {}, eTree::noTypeExpression(),
                                                               predicateMode::pm_procedure, CallingConvention::cc_zarnik));
  EXPECT_TRUE(predicateDomain->isPredicateDomain());
  EXPECT_NE(internalErrorOf([&] { predicateDomain->_getNumericProperties(); }), u"");
  EXPECT_NE(internalErrorOf([&] { predicateDomain->_getBaseType_rec(); }), u"");
}

TEST_F(declarationInfoTest, SynonymAndSubtypeChainsLeadToTheBaseDomain) {
  eDomainInfo* c = newDomain(u"c");
  const eTypeExpression* range = integer();
  c->setUniqueType(range);
  eDomainInfo* b = newDomain(u"b");
  b->setSynonymType(nameOf(c));
  eDomainInfo* a = newDomain(u"a");
  a->setSuperType(nameOf(b));
  EXPECT_EQ(a->_getInfoOfBaseDomain(), c);
  EXPECT_EQ(a->_getBaseType_rec(), range);
  EXPECT_EQ(a->_tryGetSynonymType(), nullptr);
  EXPECT_NE(a->_tryGetSuperType(), nullptr);
  EXPECT_TRUE(runTimeErrorOf([&] { c->setUniqueType(range); }));

  const eTypeExpression* variable = variableType(u"T");
  a->setSynonymType(variable);
  a->setSuperType(variable);
  EXPECT_EQ(a->_tryGetSuperType(), variable);
  EXPECT_EQ(a->_getInfoOfBaseDomain(), a);
}

TEST_F(declarationInfoTest, TheUnfoldingGuardSucceedsOnce) {
  eDomainInfo* d = newDomain(u"d");
  EXPECT_TRUE(d->setUnfolding_dt());
  EXPECT_FALSE(d->setUnfolding_dt());
  eDomainInfo* unfolded = newDomain(u"u");
  unfolded->setSynonymType(integer());
  EXPECT_TRUE(unfolded->isUnfolded_dt());
  EXPECT_FALSE(unfolded->setUnfolding_dt());
}

TEST_F(declarationInfoTest, CompoundDomainsAreClassifiedAtCreation) {
  auto functor = [&](std::u16string_view name, int32_t arity) {
    return make<M::functor>(ctx, eFunctorInfo::_new(ctx, at(4, 1), arity, folded(name), name, testScope,
                                                    eTree::noTypeExpression(), eMemberKind::classMember));
  };
  auto compound = [&](std::initializer_list<const M*> functors) {
    return make<T::compoundType>(ctx, eTree::makeList(ctx, functors), eTree::noTerm());
  };
  auto* closure = eDomainInfo::_new_closure(ctx, at(4, 1), folded(u"c"), u"c", testScope, compound({functor(u"f", 2)}));
  EXPECT_TRUE(closure->isClosure() && closure->isFunctorless());
  EXPECT_EQ(closure->functorArity(), 1);
  auto* colours = eDomainInfo::_new_compound(ctx, at(4, 1), 0, folded(u"colour"), u"colour", testScope,
                                             compound({functor(u"red", 0), functor(u"blue", 0)}), 2);
  EXPECT_TRUE(colours->isEnumeric());
  auto* tree = eDomainInfo::_new_compound(ctx, at(4, 1), 0, folded(u"tree"), u"tree", testScope,
                                          compound({functor(u"leaf", 0), functor(u"node", 2)}), 2);
  EXPECT_TRUE(tree->isPackedCompoundDomain());
  EXPECT_NE(internalErrorOf([&] {
              eDomainInfo::_new_compound(ctx, at(4, 1), 0, folded(u"x"), u"x", testScope, integer(), 1);
            }),
            u"");
  auto* inlined = eDomainInfo::_new_inline(ctx, at(4, 1), folded(u"i"), u"i", testScope, eTree::noTypeExpression(), 3);
  EXPECT_TRUE(inlined->isInline() && inlined->isFunctorless() && inlined->browse_isOverloadedOrInternalName());
}

TEST_F(declarationInfoTest, AnInterfaceDomainIsASynonymOfItsObjectType) {
  eScope interface = scopeNamed(u"iList");
  interface.isInterface = true;
  auto* domain = eDomainInfo::_new_interface(ctx, at(4, 1), 2, folded(u"iList"), u"iList", interface, interface,
                                             eTree::makeList(ctx, {typeVariable(u"A"), typeVariable(u"B")}));
  auto* object = domain->_tryGetSynonymType()->as<T::objectType>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scope, &interface);
  std::vector<std::u16string_view> names;
  for (auto* argument : object->arguments) names.push_back(argument->as<T::typeVariable>()->variable->as<eTypeVariable::name>()->string);
  EXPECT_EQ(names, (std::vector<std::u16string_view>{u"V1", u"V2"}));
}

}  // namespace
}  // namespace zrk::compiler::testing
