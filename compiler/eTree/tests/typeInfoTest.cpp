// The type information: type names and variables, numeric types,
// meta-variables with their undo, argument-type lists, predicate types.
#include "compiler/eTree/effectiveTypes.h"
#include "foundation/format.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

TEST_F(eTreeTest, TypeNameInformation) {
  auto* info = eTypeNameInfo::_new(ctx, at(1, 1));
  EXPECT_FALSE(info->isDeclared());
  EXPECT_FALSE(info->_tryGetDeclaration());
  EXPECT_TRUE(info->parameters().empty());
  EXPECT_EQ(info->getTypeSubstitution(), typeSubstitution::null(ctx));
  auto raised = runTimeErrorOf([&] { info->domainInfo(); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->second, u"Single fact 'domainInfo' from internal database 'eTypeNameInfo' has no value");

  auto* predicate = make<eMemberDeclaration::predicate>(ctx, newInfo<ePredicateInfo>(at(1, 1), u"p"));
  EXPECT_TRUE(internalErrorOf([&] { info->setDeclaration(predicate); })
                  .starts_with(u"Internal error: Only domain declarations allowed: predicate(<"));

  auto* declared = domain(u"d", integer(), nullptr, eTree::makeList(ctx, {typeVariable(u"A")}));
  info->setDeclaration(declared);
  info->isByValue(true);
  auto* copy = eTypeNameInfo::_new_info(ctx, *info);
  EXPECT_TRUE(copy->isDeclared());
  EXPECT_TRUE(copy->isByValue());
  EXPECT_EQ(copy->domainInfo(), declared->as<eMemberDeclaration::domain>()->info);
  EXPECT_EQ(copy->parameters().size(), 1u);
  EXPECT_TRUE(eTree::equalValues(copy->_tryGetDeclaration(), declared));
  EXPECT_FALSE(copy->_tryUnfoldSynonymTypeName({}));  // no synonym
}

TEST_F(eTreeTest, AnonymousTypeVariablesAreNumberedPerDeclaration) {
  auto* first = eAnonymousTypeVariableInfo::_new(ctx, at(1, 1));
  auto* second = eAnonymousTypeVariableInfo::_new(ctx, at(1, 2));
  EXPECT_EQ(first->_getSequenceNumber(), 1u);
  EXPECT_EQ(second->_getSequenceNumber(), 2u);
  EXPECT_EQ(eAnonymousTypeVariableInfo::_new_info(ctx, *first)->_getSequenceNumber(), 1u);
  EXPECT_EQ(eAnonymousTypeVariableInfo::_new(ctx, at(1, 3))->_getSequenceNumber(), 3u);
  eAnonymousTypeVariableInfo::resetCount(ctx);
  EXPECT_EQ(eAnonymousTypeVariableInfo::_new(ctx, at(2, 1))->_getSequenceNumber(), 1u);

  auto* variable = eTypeVariableInfo::_new(ctx, at(1, 1));
  variable->isUsed(true);
  variable->errorFlag(true);
  auto* variableCopy = eTypeVariableInfo::_new_info(ctx, *variable);
  EXPECT_FALSE(variableCopy->isUsed());
  EXPECT_FALSE(variableCopy->errorFlag());
  EXPECT_EQ(eFloatTypeInfo::_new(ctx, at(1, 1))->sizeInBytes(), 8u);
  EXPECT_FALSE(eIntegralTypeInfo::_new(ctx, at(1, 1))->isPlatformDependent());
}

// --- Meta-variables -----------------------------------------------------------

TEST_F(eTreeTest, TheOccursCheckRefusesCircularBindings) {
  actionEventSource undo;
  auto v = mk_eTypeMetaVariable(ctx, u"V");
  auto w = mk_eTypeMetaVariable(ctx, u"W");
  declareListDomain();
  EXPECT_FALSE(v.info->trySetType(undo, v.type));
  EXPECT_FALSE(v.info->trySetType(undo, mk_listType(ctx, at(1, 1), make<T::boxType>(ctx, v.type))));
  ASSERT_TRUE(w.info->trySetType(undo, make<T::formallyNamedType>(ctx, v.type, u"A")));
  EXPECT_FALSE(v.info->trySetType(undo, w.type));  // through a bound variable
  // A predicate type whose argument list is free: only the result counts.
  auto* freeArguments = make<T::arrowType>(ctx, eArrowTypeInfo::_new_instance(ctx, at(1, 1)), eTypeExpressionList::_free(ctx),
                                           make<eEllipsisType::noEllipsis>(ctx), integer(),
                                           make<eFlowPattern::allIn>(ctx, at(1, 1)));
  EXPECT_TRUE(v.info->trySetType(undo, freeArguments));
  EXPECT_EQ(v.info->_tryGetType(), freeArguments);
  EXPECT_EQ(v.info->_mk_type(), freeArguments);
}

TEST_F(eTreeTest, BindingIsUndoneByTheUndoSource) {
  auto v = mk_eTypeMetaVariable(ctx, u"V");
  {
    actionEventSource undo;
    ASSERT_TRUE(v.info->trySetType(undo, integer()));
    EXPECT_TRUE(v.info->_tryGetType());
    undo.sendAction();
  }
  EXPECT_FALSE(v.info->_tryGetType());
  EXPECT_TRUE(eTree::equalValues(v.info->_mk_type(), v.type));
  EXPECT_EQ(internalErrorOf([&] { v.info->_getType(); }),
            format(u"Internal error: eTypeMetaVariableInfo::getType: Type not set (V$%u)", v.info->seqenceNumber()));
  actionEventSource undo;
  ASSERT_TRUE(v.info->trySetType(undo, integer()));
  auto raised = runTimeErrorOf([&] { v.info->trySetType(undo, string()); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->first, 311u);
}

TEST_F(eTreeTest, BoundsAreRestoredPerUndoSource) {
  auto v = mk_eTypeMetaVariable(ctx, u"V");
  auto bounds = [&](std::u16string_view name) {
    return std::vector<bound>{{literalSubtype::normal, boundKind::lower, variableType(name), at(1, 1)}};
  };
  auto lowerName = [&]() {
    auto lower = v.info->getBounds().lower;
    return lower.empty() ? std::u16string_view() : lower.front().type->as<T::typeVariable>()->variable->as<eTypeVariable::name>()->string;
  };
  actionEventSource u;
  v.info->setBounds(u, bounds(u"A"), {});
  v.info->setBounds(u, bounds(u"B"), {});
  EXPECT_EQ(lowerName(), u"B");
  u.sendAction();
  EXPECT_EQ(lowerName(), u"");  // before the first change under u
  u.sendAction();               // restores once: the listener is gone
  EXPECT_EQ(lowerName(), u"");

  actionEventSource u1, u2;
  v.info->setBounds(u1, bounds(u"A"), {});
  v.info->setBounds(u2, bounds(u"B"), {});
  try {
    u1.sendAction();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Arguments").value_or(u""), u"Incorrect undo order");
  }
  u2.sendAction();
  EXPECT_EQ(lowerName(), u"A");
  u1.sendAction();
  EXPECT_EQ(lowerName(), u"");
}

TEST_F(eTreeTest, TestsLinksAndPrintNumbers) {
  auto v = mk_eTypeMetaVariable(ctx, u"V");
  auto w = mk_eTypeMetaVariable(ctx, u"W");
  auto x = mk_eTypeMetaVariable(ctx, u"X");
  auto bound = mk_eTypeMetaVariable(ctx, u"B");
  v.info->addTest(factTypeTest{at(1, 1), nullptr});
  v.info->addTest(conversionPossibleTest{nullptr, integer(), string(), eTree::noTerm()});
  v.info->addTest(factTypeTest{at(1, 2), nullptr});
  v.info->removeFactTypeTestsAll();
  ASSERT_EQ(v.info->_getTest_nd().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<conversionPossibleTest>(v.info->_getTest_nd().front()));

  v.info->addSubtypeVariable(literalSubtype::normal, boxUnbox::nothing, w.info, at(2, 1));
  v.info->addSubtypeVariable(literalSubtype::normal, boxUnbox::nothing, w.info, at(2, 1));  // the same link
  v.info->addSubtypeVariable(literalSubtype::normal, boxUnbox::nothing, v.info, at(2, 1));  // itself
  v.info->addSubtypeVariable(literalSubtype::literal, boxUnbox::box, bound.info, at(2, 2));
  actionEventSource undo;
  ASSERT_TRUE(w.info->trySetType(undo, x.type));         // w -> x, unbound: x is yielded
  ASSERT_TRUE(bound.info->trySetType(undo, integer()));  // bound to a type: left out
  auto links = v.info->getSubtypeVariable_nd();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links.front().variable, x.info);
  EXPECT_TRUE(v.info->getSupertypeVariable_nd().empty());

  EXPECT_FALSE(v.info->_tryGetPrintNumber());
  v.info->setPrintNumber(3);
  EXPECT_EQ(v.info->_tryGetPrintNumber(), 3u);
  EXPECT_FALSE(v.info->isFactTypeRepresentation());
  v.info->set_isFactTypeRepresentation();
  EXPECT_TRUE(v.info->isFactTypeRepresentation());
}

// --- Argument-type lists ------------------------------------------------------

TEST_F(eTreeTest, AFreeListBindsToAFixedOneAndIsFreedByTheUndoSource) {
  auto* free = eTypeExpressionList::_free(ctx);
  EXPECT_TRUE(free->_getListOrEmpty().empty());
  try {
    free->_getArity();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Arguments").value_or(u""), u"eTypeExpressionList contains a free element");
  }
  auto types = eTree::makeList(ctx, {integer(), string()});
  auto* fixed = eTypeExpressionList::_fixed(ctx, types);
  actionEventSource undo;
  ASSERT_TRUE(free->tryBind(undo, fixed));
  EXPECT_EQ(free->_getArity(), 2u);
  EXPECT_FALSE(free->tryBind(undo, fixed));  // fixed now
  EXPECT_FALSE(fixed->tryBind(undo, free));
  undo.sendAction();
  EXPECT_FALSE(free->_tryGetList());
}

TEST_F(eTreeTest, AFreeListBoundToAFreeOneForwardsToIt) {
  auto* first = eTypeExpressionList::_free(ctx);
  auto* second = eTypeExpressionList::_free(ctx);
  actionEventSource undo;
  ASSERT_TRUE(first->tryBind(undo, second));
  auto types = eTree::makeList(ctx, {integer()});
  first->list(types);  // fixes the end of the chain
  EXPECT_EQ(second->_tryGetList()->size(), 1u);
  EXPECT_EQ(first->list().front(), types.front());
  auto raised = runTimeErrorOf([&] { second->list(types); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->first, 311u);
}

// A free list bound to itself used to forward to itself, and every later
// read of it looped: such a binding changes nothing.
TEST_F(eTreeTest, AFreeListBoundToItselfStaysFree) {
  auto* first = eTypeExpressionList::_free(ctx);
  auto* second = eTypeExpressionList::_free(ctx);
  actionEventSource undo;
  EXPECT_TRUE(first->tryBind(undo, first));
  ASSERT_TRUE(first->tryBind(undo, second));
  EXPECT_TRUE(second->tryBind(undo, first));  // first forwards to second
  EXPECT_FALSE(first->_tryGetList());
  EXPECT_FALSE(second->_tryGetList());
}

TEST_F(eTreeTest, BindingBoxesThePartnersUndeterminedArguments) {
  auto meta = mk_eTypeMetaVariable(ctx, u"T");
  auto* partner = eTypeExpressionList::_fixed(ctx, eTree::makeList(ctx, {integer(), meta.type}));
  auto* free = eTypeExpressionList::_free(ctx);
  actionEventSource undo;
  ASSERT_TRUE(free->tryBind(undo, partner));
  auto* box = meta.info->_tryGetType() ? meta.info->_tryGetType()->as<T::boxType>() : nullptr;
  ASSERT_TRUE(box);
  EXPECT_EQ(box->type->as<T::typeMetaVariable>()->name, u"BX");
  undo.sendAction();
  EXPECT_FALSE(meta.info->_tryGetType());
  EXPECT_FALSE(free->_tryGetList());

  // A number that needs a box refuses the binding; on x64 none does.
  auto* wide = eTypeExpressionList::_fixed(ctx, eTree::makeList(ctx, {integer64()}));
  EXPECT_FALSE(eTypeExpressionList::_free(ctx)->tryBind(undo, wide));
  useOptions(u"/MACH:x64");
  EXPECT_TRUE(eTypeExpressionList::_free(ctx)->tryBind(undo, wide));
}

// --- Predicate types ------------------------------------------------------

class PredicateTypes : public eTreeTest {
 protected:
  eArrowTypeInfo* declared(predicateMode mode, CallingConvention convention = CallingConvention::cc_zarnik) {
    return eArrowTypeInfo::_new(ctx, at(1, 1), mode, convention, 1);
  }
  eArrowTypeInfo* inferred() { return eArrowTypeInfo::_new_instance(ctx, at(2, 1)); }
  actionEventSource undo;
};

TEST_F(PredicateTypes, ModesUnifyInTheirOrder) {
  using M = predicateMode;
  EXPECT_TRUE(declared(M::pm_procedure)->tryUnify(undo, *declared(M::pm_nondeterm)));
  EXPECT_FALSE(declared(M::pm_nondeterm)->tryUnify(undo, *declared(M::pm_procedure)));
  EXPECT_FALSE(declared(M::pm_failure)->tryUnify(undo, *declared(M::pm_procedure)));
  EXPECT_TRUE(declared(M::pm_determ)->tryUnify(undo, *declared(M::pm_determ)));
  EXPECT_FALSE(declared(M::pm_determ)->tryUnify(undo, *declared(M::pm_determ, CallingConvention::cc_c)));
  auto* self = declared(M::pm_multi);
  EXPECT_TRUE(self->tryUnify(undo, *self));

  const M all[] = {M::pm_erroneous, M::pm_failure, M::pm_procedure, M::pm_determ, M::pm_multi, M::pm_nondeterm};
  const char* order[] = {"111111", "010101", "001111", "000101", "000011", "000001"};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      EXPECT_EQ(eArrowTypeInfo::modeLessThan(all[a], all[b]), order[a][b] == '1') << a << " " << b;
}

TEST_F(PredicateTypes, AnUnknownModeAndConventionAreTakenAndUndone) {
  auto* unknown = inferred();
  auto* known = declared(predicateMode::pm_determ, CallingConvention::cc_stdcall);
  known->hasImplicitProgramPointArgument(true);
  ASSERT_TRUE(unknown->tryUnify(undo, *known));
  EXPECT_EQ(unknown->_tryGetMode(), predicateMode::pm_determ);
  EXPECT_EQ(unknown->_tryGetCallingConvention(), CallingConvention::cc_stdcall);
  EXPECT_EQ(unknown->actualCallingConvention(), CallingConvention::cc_stdcall);
  EXPECT_TRUE(unknown->hasImplicitProgramPointArgument());
  undo.sendAction();
  EXPECT_FALSE(unknown->_tryGetMode());
  EXPECT_FALSE(unknown->_tryGetCallingConvention());
  EXPECT_FALSE(unknown->hasImplicitProgramPointArgument());
  EXPECT_EQ(internalErrorOf([&] { unknown->_getMode(); }), u"Internal error: eArrowTypeInfo::getMode: Mode is not set");
  EXPECT_EQ(internalErrorOf([&] { unknown->actualCallingConvention(); }),
            u"Internal error: eArrowTypeInfo::actualCallingConvention: Actual calling convention is not set");
}

TEST_F(PredicateTypes, TwoModelessTypesBecomeOne) {
  auto* a = eArrowTypeInfo::_new_instance(ctx, at(1, 1), CallingConvention::cc_zarnik);
  auto* b = eArrowTypeInfo::_new_instance(ctx, at(1, 2), CallingConvention::cc_zarnik);
  ASSERT_TRUE(a->tryUnify(undo, *b));
  b->setMode(predicateMode::pm_multi);
  EXPECT_EQ(a->_tryGetMode(), predicateMode::pm_multi);
  a->setMode(predicateMode::pm_multi);
  EXPECT_EQ(eArrowTypeInfo::_new_info(ctx, *a)->_tryGetMode(), predicateMode::pm_multi);  // copied through the link
  undo.sendAction();
  EXPECT_FALSE(a->_tryGetMode());
  EXPECT_EQ(b->_tryGetMode(), predicateMode::pm_multi);  // set for good on b

  // Without a convention the receiver or the partner is linked to the one
  // with a convention, whichever receives.
  actionEventSource u;
  auto* without = inferred();
  auto* with = eArrowTypeInfo::_new_instance(ctx, at(1, 3), CallingConvention::cc_c);
  ASSERT_TRUE(with->tryUnify(u, *without));
  EXPECT_EQ(without->_tryGetCallingConvention(), CallingConvention::cc_c);
  auto* without2 = inferred();
  auto* with2 = eArrowTypeInfo::_new_instance(ctx, at(1, 4), CallingConvention::cc_c);
  ASSERT_TRUE(without2->tryUnify(u, *with2));
  EXPECT_EQ(without2->_tryGetCallingConvention(), CallingConvention::cc_c);

  auto* pp = inferred();
  pp->hasImplicitProgramPointArgument(true);
  EXPECT_FALSE(pp->tryUnify(u, *inferred()));
}

TEST_F(PredicateTypes, TheActualConventionFollowsTheTarget) {
  EXPECT_EQ(declared(predicateMode::pm_procedure, CallingConvention::cc_stdcall)->actualCallingConvention(),
            CallingConvention::cc_stdcall);
  useOptions(u"/MACH:x64");
  auto* info = declared(predicateMode::pm_procedure, CallingConvention::cc_stdcall);
  EXPECT_EQ(info->_getCallingConvention(), CallingConvention::cc_stdcall);
  EXPECT_EQ(info->actualCallingConvention(), CallingConvention::cc_fastcall);
  EXPECT_FALSE(info->isSpeciallyHandledTypeWithProgramPoint());
  info->isExtendedWithProgramPoint(true);
  EXPECT_TRUE(info->isSpeciallyHandledTypeWithProgramPoint());
}

}  // namespace
}  // namespace zrk::compiler::testing
