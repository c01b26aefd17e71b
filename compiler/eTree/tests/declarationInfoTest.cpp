// The declaration information: member defaults, symbols and external
// names, usage marking, predicates (constructors, link names, copies),
// properties, constants and reserved terms, and domains (kinds, base
// domains, the unfolding guard, the compound classification).
#include <vector>

#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/treeAccessors.h"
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
  ePredicateInfo* max = ePredicateInfo::_new(
      ctx, at(2, 1), 0, folded(u"max"), u"max", stack,
      eTools::mk_arrowType(ctx, at(2, 1), {}, eTree::noTypeExpression(), predicateMode::pm_procedure,
                           CallingConvention::cc_zarnik),
      eMemberKind::classMember);
  EXPECT_EQ(max->eMemberInfo::_gen_GetExternalName(), u"$max$stack_class");
  referedEntity* first = max->_gen_GetReferedEntity();
  EXPECT_EQ(max->_gen_GetReferedEntity(), first);
  EXPECT_EQ(first->name(), std::optional<std::u16string>(u"$max$stack_class$predicate$()$b$"));
  max->finish_compile1Source();
  EXPECT_NE(max->_gen_GetReferedEntity(), first);

  eScope implementation = scopeNamed(u"stack");
  implementation.isImplement = true;
  ePredicateInfo* local = newPredicate(u"helper", implementation);
  useOptions(u"/DEBUG:NONE");
  EXPECT_FALSE(local->hasExternalName()) << "local, without debug information";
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

// A link name may name a string constant (through other constants); the
// text decides as for a literal, and a used predicate marks the constant.
TEST_F(declarationInfoTest, ALinkNameGivenAsAConstantNameIsFollowedToItsText) {
  auto constant = [&](std::u16string_view name, const eTerm* value) {
    return make<M::constant>(ctx, eConstantInfo::_new(ctx, at(4, 1), folded(name), name, testScope,
                                                      eTree::noTypeExpression(), value));
  };
  auto nameOfMember = [&](std::u16string_view name, const eMemberDeclaration* member) {
    auto* info = eNamedTermInfo::_new(ctx, at(6, 3));
    if (member) info->setMemberDeclaration(member);
    return make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(6, 3)), make<eScopeExprOpt::noScope>(ctx),
                                  make<eSelector>(ctx, info, folded(name), name));
  };
  const M* routine = constant(u"routine", str(u"?bitAnd@RunTime@ZRK@@YAIII@Z"));
  const M* alias = constant(u"alias", nameOfMember(u"routine", routine));
  ePredicateInfo* viaAlias = newPredicate(u"andBits", testScope, 2);
  viaAlias->setLinkName(nameOfMember(u"alias", alias));
  viaAlias->checkLinkName();
  EXPECT_EQ(viaAlias->speciallyHandledPredicateOpt(), basicTypes::specialPredicates::bitAndPredicate);

  const M* otherCase = constant(u"otherCase", str(u"?bitand@runtime@zrk@@YAIII@Z"));
  ePredicateInfo* lower = newPredicate(u"lower", testScope, 2);
  lower->setLinkName(nameOfMember(u"otherCase", otherCase));
  lower->checkLinkName();
  EXPECT_FALSE(lower->speciallyHandledPredicateOpt());

  // A decorated name is not a text even when something of its name exists.
  ePredicateInfo* decorated = newPredicate(u"decoratedOne", testScope, 2);
  decorated->setLinkName(nameOfMember(u"decoratedW", routine));
  decorated->checkLinkName();
  EXPECT_FALSE(decorated->speciallyHandledPredicateOpt());
  EXPECT_TRUE(ePredicateInfo::isDecoratedNamedTerm(decorated->_tryGetLinkName()));
  EXPECT_FALSE(ePredicateInfo::isDecoratedNamedTerm(viaAlias->_tryGetLinkName()));

  // Constants that name each other in a circle give no text.
  auto* first = eConstantInfo::_new(ctx, at(4, 1), folded(u"a"), u"a", testScope, eTree::noTypeExpression(),
                                    eTree::noTerm());
  const M* firstDeclaration = make<M::constant>(ctx, first);
  const M* second = constant(u"b", nameOfMember(u"a", firstDeclaration));
  first->setValueTerm(nameOfMember(u"b", second));
  EXPECT_FALSE(ePredicateInfo::_tryLinkName2string(nameOfMember(u"a", firstDeclaration)));
  EXPECT_FALSE(ePredicateInfo::_tryLinkName2string(nameOfMember(u"unresolved", nullptr)));

  EXPECT_EQ(eTools::getMemberInfo(alias)->_getUsed(), eMemberInfo::isUsedState::unknownState);
  viaAlias->setUsed(eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(eTools::getMemberInfo(alias)->_getUsed(), eMemberInfo::isUsedState::usedState);
}

// Clauses are refused for a predicate resolved from outside and for an
// apicall predicate (stdcall declared); other predicates may have them.
TEST_F(declarationInfoTest, ExternallyResolvedAndApiPredicatesCannotHaveClauses) {
  auto typed = [&](CallingConvention convention, bool isAPI) {
    auto* info = eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, convention, 0, isAPI);
    auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, {}),
                                    make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                    make<eFlowPattern::allIn>(ctx, at(1, 1)));
    return ePredicateInfo::_new(ctx, at(2, 1), 0, folded(u"p"), u"p", testScope, type, eMemberKind::classMember);
  };
  ePredicateInfo* plain = typed(CallingConvention::cc_stdcall, false);
  EXPECT_FALSE(plain->cannotHaveClause());
  plain->isResolvedExternally(true);
  EXPECT_TRUE(plain->cannotHaveClause());
  EXPECT_TRUE(typed(CallingConvention::cc_stdcall, true)->cannotHaveClause());
  EXPECT_FALSE(typed(CallingConvention::cc_c, true)->isApiCall());
  EXPECT_FALSE(newPredicate(u"untyped", testScope)->cannotHaveClause());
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

TEST_F(declarationInfoTest, AnAssignmentSelectsTheSetPropertyAnyOtherUseTheGetProperty) {
  auto* get = newInfo<ePropertyInfo>(at(5, 1), u"size");
  auto* set = ePropertyInfo::_new(ctx, at(5, 1), folded(u"size"), u"size", testScope, integer(),
                                  make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(5, 2))), eMemberKind::objectMember);
  auto* use = eNamedTermInfo::_new(ctx, at(6, 1));
  EXPECT_TRUE(get->isPropertyForSelector(*use));
  EXPECT_FALSE(set->isPropertyForSelector(*use));
  use->isFactVariableOrPropertyAssign(true);
  EXPECT_FALSE(get->isPropertyForSelector(*use));
  EXPECT_TRUE(set->isPropertyForSelector(*use));
}

// A property gets one predicate declaration in its owner scope, unless a
// fact variable of its name in the class implementation implements it.
TEST_F(declarationInfoTest, APropertyGetsAPredicateDeclarationUnlessAFactVariableImplementsIt) {
  eScope implementation = scopeNamed(u"test");
  implementation.isImplement = true;
  auto property = [&](std::u16string_view name) {
    return ePropertyInfo::_new(ctx, at(5, 1), folded(name), name, implementation, integer(),
                               make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(5, 2))), eMemberKind::objectMember);
  };
  ePropertyInfo* size = property(u"size");
  EXPECT_EQ(size->_tryGetPredicateDeclaration(), nullptr);
  size->createPredicateDeclaration_IfNeed();
  const eMemberDeclaration* declaration = size->_tryGetPredicateDeclaration();
  ASSERT_NE(declaration, nullptr);
  auto* predicate = declaration->as<M::predicate>();
  ASSERT_NE(predicate, nullptr);
  EXPECT_EQ(predicate->info, size->_tryGetImplementationPredicateInfo());
  EXPECT_EQ(&predicate->info->ownScope(), &implementation);
  EXPECT_EQ(predicate->info->memberKind(), eMemberKind::objectMember);
  size->createPredicateDeclaration_IfNeed();
  EXPECT_EQ(implementation.addedMembers, std::vector<const eMemberDeclaration*>{declaration});

  ePropertyInfo* count = property(u"count");
  auto* variable = eFactInfo::_new_factVariable(ctx, at(8, 1), folded(u"count"), u"count", implementation, integer(),
                                                integral(0), eMemberKind::objectMember);
  implementation.factVariables.push_back(make<M::factVariable>(ctx, variable));
  count->createPredicateDeclaration_IfNeed();
  EXPECT_NE(count->_tryGetPredicateDeclaration(), nullptr) << "the fact variable does not implement it yet";
  ePropertyInfo* implemented = property(u"count");
  variable->setPropertyImplementation_withClauseOpt(*implemented, typeSubstitution::null(ctx), nullptr);
  implemented->createPredicateDeclaration_IfNeed();
  EXPECT_EQ(implemented->_tryGetPredicateDeclaration(), nullptr);

  ePropertyInfo* erroneous = property(u"bad");
  erroneous->errorFlag(true);
  erroneous->createPredicateDeclaration_IfNeed();
  EXPECT_EQ(erroneous->_tryGetPredicateDeclaration(), nullptr);
}

// A property of a number wider than 32 bits (x86 only) or of a 4-byte
// float, itself or boxed, is boxed: its predicate views take the
// language's own calling convention.
TEST_F(declarationInfoTest, BoxedPropertyTypesTakeTheLanguagesOwnConvention) {
  auto real4 = real32();
  struct row {
    std::u16string_view options;
    const eTypeExpression* type;
    bool boxed;
  };
  const row rows[] = {
      {u"/MACH:x86", integer64(), true},
      {u"/MACH:x64", integer64(), false},
      {u"/MACH:x86", integer(), false},
      {u"/MACH:x64", real4, true},
      {u"/MACH:x64", make<T::boxType>(ctx, make<T::boxType>(ctx, real4)), true},
      {u"/MACH:x86", real(), true},
      {u"/MACH:x64", real(), false},
  };
  for (const row& r : rows) {
    useOptions(r.options);
    auto* property = ePropertyInfo::_new(ctx, at(5, 1), folded(u"v"), u"v", testScope, r.type,
                                         make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(5, 2))),
                                         eMemberKind::classMember);
    ePredicateInfo* implementation = property->_getImplementationPredicateInfo();
    auto [type, boxed] = property->box_GetMaybeUpdatedType();
    EXPECT_EQ(type, r.type);
    EXPECT_EQ(boxed, r.boxed) << text(eTools::typeExpression2Message(r.type));
    CallingConvention expected = r.boxed ? CallingConvention::cc_zarnik : CallingConvention::cc_stdcall;
    EXPECT_EQ(property->_getPredicateArrowType()->as<T::arrowType>()->info->_getCallingConvention(), expected);
    EXPECT_EQ(implementation->type()->as<T::arrowType>()->info->_getCallingConvention(), expected);
  }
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
    useTarget(x64);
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

// The browser and debugger name a generic domain without its parameters.
TEST_F(declarationInfoTest, TheDebuggerNameOfADomainDropsItsTypeParameters) {
  struct row {
    std::u16string_view originalName;
    int32_t arity;
    std::u16string_view shown;
  };
  for (const row& r : {row{u"tree{K,V}", 2, u"tree"}, row{u"list{T}", 1, u"list"}, row{u"plain", 0, u"plain"},
                       row{u"odd{T}", 0, u"odd{T}"}}) {
    eDomainInfo* domain = eDomainInfo::_new(ctx, at(3, 1), r.arity, folded(r.originalName), r.originalName,
                                            testScope, eTree::noTypeExpression());
    auto [name, arity] = domain->deb_GetNameAndArity();
    EXPECT_EQ(name, r.shown);
    EXPECT_EQ(arity, r.arity);
  }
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
