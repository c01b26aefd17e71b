// Term information: the base classes, calls, conversions, boundness tests,
// unifications and term references.
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

std::u16string_view metaName(const eTypeExpression* type) {
  auto* meta = type->as<eTypeExpression::typeMetaVariable>();
  return meta ? meta->name : u"";
}

TEST_F(eTreeTest, AFreshTermInfoMakesItsTypesOnDemand) {
  auto* info = eTermInfo::_new(ctx, at(1, 1));
  EXPECT_FALSE(info->_tryGetType());
  auto* type = info->_getType();
  EXPECT_EQ(metaName(type), u"T");
  EXPECT_EQ(info->_tryGetType(), type);
  EXPECT_EQ(info->_getType(), type);
  auto* contextType = info->_getContextType();
  EXPECT_EQ(metaName(contextType), u"CT");
  EXPECT_NE(contextType, type);
  EXPECT_EQ(info->_tryGetContextType(), contextType);
}

TEST_F(eTreeTest, ASecondDifferentTypeIsAnInternalErrorAndTheFirstStays) {
  auto* info = eTermInfo::_new(ctx, at(2, 1));
  auto* integerType = integer();
  info->setType(integerType);
  info->setType(make<T::typeName>(ctx, integerType->as<T::typeName>()->name));  // equal as a term
  std::u16string error = internalErrorOf([&] { info->setType(string()); });
  EXPECT_TRUE(error.starts_with(u"Internal error: Type already set: typeName(name(<")) << text(error);
  EXPECT_NE(error.find(u"\"integer\")) (new: typeName(name(<"), std::u16string::npos) << text(error);
  EXPECT_EQ(info->_tryGetType(), integerType);
  info->setContextType(integerType);
  EXPECT_TRUE(internalErrorOf([&] { info->setContextType(string()); })
                  .starts_with(u"Internal error: Context Type already set: "));
  messages.flush();
  EXPECT_EQ(messages.collected().back().cursor, at(2, 1).where);
  info->resetType(string());
  info->resetTypeAndContextType(integerType);
  EXPECT_EQ(info->_tryGetType(), integerType);
  EXPECT_EQ(info->_tryGetContextType(), integerType);
  info->removeTypeAndContextType();
  EXPECT_FALSE(info->_tryGetType());
  EXPECT_FALSE(info->_tryGetContextType());
}

TEST_F(eTreeTest, TheTypeComesUnfoldedAndIsKeptAsRecorded) {
  auto* integerType = integer();
  auto* synonym = eTools::mk_typeName(ctx, at(1, 1), domain(u"count", integerType, integerType));
  auto* info = eTermInfo::_new(ctx, at(1, 1), synonym, synonym);
  EXPECT_TRUE(eTree::equalValues(info->_getType(), integerType));
  EXPECT_EQ(info->_tryGetType(), synonym);
  EXPECT_EQ(info->_getContextType(), synonym);
}

TEST_F(eTreeTest, AFormulaHasNoType) {
  auto* formula = eFormulaInfo::_new(ctx, at(3, 3));
  EXPECT_EQ(formula->_getType(), eTree::noTypeExpression());
  EXPECT_EQ(formula->_getContextType(), eTree::noTypeExpression());
  EXPECT_FALSE(formula->_tryGetType());
  EXPECT_FALSE(formula->_tryGetContextType());
  formula->setContextType(integer());
  formula->resetContextType(integer());
  formula->removeTypeAndContextType();
  EXPECT_FALSE(formula->_tryGetContextType());
  EXPECT_EQ(formula->optimizationKind(), optimizationKind::opk_None);
  EXPECT_FALSE(formula->constantSubstitutionOpt());
  EXPECT_EQ(internalErrorOf([&] { formula->setType(eTree::noTypeExpression()); }),
            u"Internal error: Cannot set the type on a formula: noTypeExpression");
  EXPECT_EQ(internalErrorOf([&] { formula->resetTypeAndContextType(eTree::noTypeExpression()); }),
            u"Internal error: Cannot set the type on a formula: noTypeExpression");
  EXPECT_EQ(internalErrorOf([&] { formula->optimizationKind(optimizationKind::opk_SkipLineNoInfo); }),
            u"Internal error: Cannot set optimizationKind");
  EXPECT_EQ(internalErrorOf([&] { formula->convertedValueInfoOpt(std::nullopt); }),
            u"Internal error: Cannot set convertedValueKindOpt");
  EXPECT_EQ(internalErrorOf([&] { formula->fixedReturnTypeOpt(nullptr); }),
            u"Internal error: Cannot set fixedReturnTypeOpt");
}

TEST_F(eTreeTest, CopiesOfTermInformation) {
  auto* source = eTermInfo::_new(ctx, at(4, 4));
  source->setTypeAndContextType(integer());
  source->optimizationKind(optimizationKind::opk_SkipFactPresenceCheck);
  source->isImplicitArgumentTHIS(true);
  source->termProducesValue(true);
  source->needsCodesGeneration(false);
  source->termContext(termContext::tctx_foreachTemplate);
  source->setCutMode({at(1, 1), {}, {}, {}, {}});

  auto* withTypes = eTermInfo::_new_info(ctx, *source);
  EXPECT_EQ(withTypes->_tryGetType(), source->_tryGetType());
  EXPECT_EQ(withTypes->_tryGetContextType(), source->_tryGetContextType());
  EXPECT_EQ(withTypes->getCursor().where, at(4, 4).where);
  EXPECT_EQ(withTypes->optimizationKind(), optimizationKind::opk_SkipFactPresenceCheck);
  EXPECT_TRUE(withTypes->isImplicitArgumentTHIS());
  // Not copied: the base flags, the cut mode, termProducesValue.
  EXPECT_FALSE(withTypes->termProducesValue());
  EXPECT_TRUE(withTypes->needsCodesGeneration());
  EXPECT_EQ(withTypes->termContext(), termContext::tctx_others);
  EXPECT_FALSE(withTypes->_tryGetCutMode());

  auto* withoutTypes = eTermInfo::_copyWithoutTypeInfo(ctx, *source);
  EXPECT_FALSE(withoutTypes->_tryGetType());
  EXPECT_FALSE(withoutTypes->_tryGetContextType());
  EXPECT_TRUE(withoutTypes->isImplicitArgumentTHIS());
  auto* newTypes = eTermInfo::_copyWithNewTypeInfo(ctx, *source, string(), string());
  EXPECT_EQ(newTypes->_tryGetType()->as<T::typeName>()->name->string, u"string");
  EXPECT_EQ(eTermInfo::_new_infoWithCursor(ctx, at(9, 9), *source)->getCursor().where, at(9, 9).where);

  // A formula copy keeps the flags and the cut mode, not termProducesValue.
  auto* formula = eFormulaInfo::_new(ctx, at(5, 5));
  formula->isDiagnosticsEnabled(false);
  formula->termProducesValue(true);
  formula->setCutMode({{}, {}, at(2, 2), {}, {}});
  auto* formulaCopy = eFormulaInfo::_new_info(ctx, *formula);
  EXPECT_FALSE(formulaCopy->isDiagnosticsEnabled());
  EXPECT_FALSE(formulaCopy->termProducesValue());
  ASSERT_TRUE(formulaCopy->_tryGetCutMode());
  EXPECT_TRUE(*formulaCopy->_tryGetCutMode() == *formula->_tryGetCutMode());
}

TEST_F(eTreeTest, ACutModeIsNeverReplaced) {
  auto* formula = eFormulaInfo::_new(ctx, at(1, 1));
  cutMode::mode mode{at(1, 1), {}, at(1, 2), {}, {}};
  formula->setCutMode(mode);
  formula->setCutMode(mode);
  auto raised = runTimeErrorOf([&] { formula->setCutMode({{}, {}, {}, {}, at(3, 3)}); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->first, 311u);
  EXPECT_TRUE(*formula->_tryGetCutMode() == mode);
}

TEST_F(eTreeTest, SucceedTermsGenerateCodeOnlyForDebugging) {
  useOptions(u"/NODEBUG");
  EXPECT_FALSE(eBaseTermInfo::_new_succeed(ctx, at(1, 1), true)->needsCodesGeneration());
  EXPECT_TRUE(eBaseTermInfo::_new_succeed(ctx, at(1, 1), true)->isDiagnosticsEnabled());
  EXPECT_FALSE(eBaseTermInfo::_new_succeed(ctx, at(1, 1), false)->isDiagnosticsEnabled());
  useOptions(u"/DEBUG:FULL");
  EXPECT_TRUE(eBaseTermInfo::_new_succeed(ctx, at(1, 1), true)->needsCodesGeneration());
  EXPECT_FALSE(eBaseTermInfo::_new_succeed(ctx, at(1, 1), false)->needsCodesGeneration());
  auto* inContext = eBaseTermInfo::_new_inContext(ctx, at(1, 1), false, termContext::tctx_calculatedBoundnessOperation);
  EXPECT_FALSE(inContext->needsCodesGeneration());
  EXPECT_EQ(inContext->termContext(), termContext::tctx_calculatedBoundnessOperation);
  inContext->cutHasGlobalEffect(true);
  EXPECT_TRUE(eBaseTermInfo::_new_info(ctx, *inContext)->cutHasGlobalEffect());
}

TEST_F(eTreeTest, DeletedVariablesAreFoundByTheirBranchesRange) {
  auto* formula = eFormulaInfo::_new(ctx, at(1, 1));
  auto branch = [&](uint32_t line, uint32_t from, uint32_t to) {
    return make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(line, from, to)));
  };
  variableInfo* deleted[] = {reinterpret_cast<variableInfo*>(this)};
  formula->deb_maybeAddDeletedVariablesForBranch(branch(2, 1, 40), {});  // an empty set adds nothing
  EXPECT_FALSE(formula->_deb_tryGetDeletedVariablesForBranch(branch(2, 1, 40)));
  formula->deb_maybeAddDeletedVariablesForBranch(branch(2, 1, 40), deleted);
  formula->deb_maybeAddDeletedVariablesForBranch(branch(2, 5, 10), deleted);  // inside: nothing added
  auto found = formula->_deb_tryGetDeletedVariablesForBranch(branch(2, 5, 10));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), 1u);
  EXPECT_FALSE(formula->_deb_tryGetDeletedVariablesForBranch(branch(3, 1, 2)));
}

TEST_F(eTreeTest, CallInformation) {
  auto* call = eApplicationInfo::_new(ctx, at(1, 1), integer(), integer());
  EXPECT_FALSE(call->_tryGetFlowPattern());
  EXPECT_EQ(internalErrorOf([&] { call->_getFlowPattern(); }), u"Internal error: Flowpattern is not set");
  auto* pattern = make<eFlowPattern::allIn>(ctx, at(1, 1));
  call->setFlowPattern(pattern);
  call->setLastCallOptimizationMode(lastCallOptimizationMode::finalCall);
  call->setLastCallOptimizationMode(lastCallOptimizationMode::tailCall);
  call->gen_IsCalculated(true);
  call->deb_SkipCursorOnCall(true);
  auto* copy = eApplicationInfo::_copyWithoutTypeInfo(ctx, *call);
  EXPECT_FALSE(copy->_tryGetType());
  EXPECT_EQ(copy->_getFlowPattern(), pattern);
  EXPECT_EQ(copy->_tryGetLastCallOptimizationMode(), lastCallOptimizationMode::tailCall);
  EXPECT_TRUE(copy->gen_IsCalculated());
  EXPECT_TRUE(copy->deb_SkipCursorOnCall());
  EXPECT_TRUE(eApplicationInfo::_new_info(ctx, *call)->_tryGetType());
  copy->gen_RemoveLastCallOptimizationMode();
  EXPECT_FALSE(copy->_tryGetLastCallOptimizationMode());
}

TEST_F(eTreeTest, ConversionAndBoundnessInformation) {
  auto* conversion = eConversionInfo::_new_TryConvert(ctx, at(1, 1));
  conversion->setType(integer());
  conversion->isExplicitConversion(true);
  conversion->isSuperfluousConversion(true);
  conversion->saveSourceTypeOpt(string());
  conversion->targetTypeLibraryOpt(eTree::noTerm());
  auto* copy = eConversionInfo::_copyWithoutTypeInfo(ctx, *conversion);
  EXPECT_EQ(copy->conversionKind(), conversionKind::ck_Try);
  EXPECT_TRUE(copy->isExplicitConversion());
  EXPECT_TRUE(copy->isSuperfluousConversion());
  EXPECT_EQ(copy->saveSourceTypeOpt(), conversion->saveSourceTypeOpt());
  EXPECT_EQ(copy->targetTypeLibraryOpt(), eTree::noTerm());
  EXPECT_FALSE(copy->sourceTypeLibraryOpt());
  EXPECT_FALSE(copy->_tryGetType());
  EXPECT_TRUE(eConversionInfo::_new_Info(ctx, *conversion)->_tryGetType());
  EXPECT_EQ(eConversionInfo::_new_UncheckedConvert(ctx, at(1, 1))->conversionKind(), conversionKind::ck_Unchecked);

  auto* bound = eBoundnessInfo::_new_bound(ctx, at(6, 6));
  auto* boundCopy = eBoundnessInfo::_new_info(ctx, *bound);
  EXPECT_FALSE(boundCopy->isFree());
  EXPECT_EQ(boundCopy->getCursor().where, at(6, 6).where);
  EXPECT_TRUE(eBoundnessInfo::_new_info(ctx, *eBoundnessInfo::_new_free(ctx, at(6, 6)))->isFree());
}

TEST_F(eTreeTest, CopiesOfAUnificationShareTheTypeLibraryOfTheFirst) {
  auto* first = eUnifyTermInfo::_new_user(ctx, at(1, 1), true);
  auto* second = eUnifyTermInfo::_new_info(ctx, *first);
  auto* third = eUnifyTermInfo::_new_info(ctx, *second);
  EXPECT_TRUE(third->isUserDefined());
  EXPECT_TRUE(third->isMustUnify());
  EXPECT_TRUE(third->needsSaveTypeLibraryTerm_mustUnify(true));
  auto* typeLibrary = integral(1);
  third->setRootTypeLibrary_forMustUnifyErrorReport(typeLibrary);
  for (auto* info : {first, second, third}) {
    EXPECT_EQ(info->_getRootTypeLibrary_forMustUnifyErrorReport(), typeLibrary);
    EXPECT_FALSE(info->needsSaveTypeLibraryTerm_mustUnify(true));
    EXPECT_TRUE(info->needsSaveTypeLibraryTerm_mustUnify(false));
  }
  EXPECT_EQ(first->typeLibraryOpt(), typeLibrary);
  EXPECT_FALSE(third->typeLibraryOpt());  // what it held when copied
  auto* mayFail = eUnifyTermInfo::_new(ctx, at(1, 1), false);
  EXPECT_FALSE(mayFail->needsSaveTypeLibraryTerm_mustUnify(false));
  EXPECT_FALSE(mayFail->isUserDefined());
}

TEST_F(eTreeTest, AMustUnifySavesTheFirstTermsOnly) {
  auto* info = eUnifyTermInfo::_new(ctx, at(1, 1), true);
  auto* a = integral(1);
  auto* b = integral(2);
  info->saveOriginalUnifyTermIfNone_mustUnify(a);
  info->saveOriginalUnifyTermIfNone_mustUnify(b);
  info->saveMatchTermIfNone_mustUnify(b);
  EXPECT_EQ(info->originalUnifyTerm(), a);
  EXPECT_EQ(info->matchTermOpt(), b);
  auto* mayFail = eUnifyTermInfo::_new(ctx, at(1, 1), false);
  mayFail->saveOriginalUnifyTermIfNone_mustUnify(a);
  EXPECT_FALSE(mayFail->originalUnifyTerm());
}

TEST_F(eTreeTest, AFailingMustUnifyIsReportedOncePerInformation) {
  auto* left = integral(1, 3);
  auto* right = integral(2, 4);
  auto* info = eUnifyTermInfo::_new_user(ctx, at(1, 1), true);
  auto* copyBefore = eUnifyTermInfo::_new_info(ctx, *info);
  info->reportTermsAreNotMatched_ifMustUnify(left, right);
  info->reportTermsAreNotMatched_ifMustUnify(left, right);
  copyBefore->reportTermsAreNotMatched_ifMustUnify(left, right);
  eUnifyTermInfo::_new_info(ctx, *info)->reportTermsAreNotMatched_ifMustUnify(left, right);
  eUnifyTermInfo::_new(ctx, at(1, 1), false)->reportTermsAreNotMatched_ifMustUnify(left, right);
  messages.flush();
  ASSERT_EQ(messages.collected().size(), 3u);
  EXPECT_EQ(messages.collected()[0].code, 540u);
  EXPECT_EQ(messages.collected()[0].cursor, at(3, 1).where);  // the left side's
  EXPECT_TRUE(info->errorFlag());
}

TEST_F(eTreeTest, TheReportNamesTheUnificationAsWritten) {
  auto* left = integral(1, 3);
  auto* right = integral(2, 4);
  auto* written = make<eTerm::unify>(ctx, eUnifyTermInfo::_new_user(ctx, at(8, 1), true), integral(7, 8), integral(9, 9));
  auto* info = eUnifyTermInfo::_new(ctx, at(1, 1), true);
  info->saveOriginalUnifyTermIfNone_mustUnify(written);
  info->reportTermsAreNotMatched_ifMustUnify(left, right);
  auto* notUnify = eUnifyTermInfo::_new(ctx, at(1, 1), true);
  notUnify->saveOriginalUnifyTermIfNone_mustUnify(integral(5, 5));
  notUnify->reportTermsAreNotMatched_ifMustUnify_images(u"A", u"B");
  messages.flush();
  ASSERT_EQ(messages.collected().size(), 2u);
  EXPECT_EQ(messages.collected()[0].cursor, at(8, 1).where);
  EXPECT_EQ(messages.collected()[0].text, u"The term '7' cannot be matched with the term '9'");
  EXPECT_EQ(messages.collected()[1].cursor, at(1, 1).where);
  EXPECT_EQ(messages.collected()[1].text, u"The term 'A' cannot be matched with the term 'B'");
}

TEST_F(eTreeTest, TermReferences) {
  auto* succeed = make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(1, 1)));
  auto* notWrapped = eTools::mk_termReference(ctx, succeed)->as<eTerm::succeedTerm>();
  ASSERT_TRUE(notWrapped);
  EXPECT_EQ(notWrapped->info, succeed->as<eTerm::succeedTerm>()->info);
  EXPECT_TRUE(eTools::mk_termReference(ctx, eTree::noTerm())->as<eTerm::termReference>());

  auto* shared = integral(4, 4);
  auto* first = eTools::mk_termReference(ctx, shared)->as<eTerm::termReference>();
  auto* second = make<eTerm::termReference>(ctx, first->info);
  first->info->totalUsages(2);
  first->info->isLocalSubroutine(true);
  auto* replaced = integral(6, 6);
  first->info->term(replaced);
  first->info->isCalculated(true);
  EXPECT_EQ(second->info->term(), replaced);
  EXPECT_EQ(second->info->totalUsages(), 2u);
  EXPECT_TRUE(second->info->isLocalSubroutine());
  EXPECT_EQ(second->info->localSubroutineContinueMode(), basicTypes::continuedMode::cm_Continued);
  EXPECT_EQ(eTools::getCursor_eTerm(second).where, at(6, 1).where);
  EXPECT_EQ(second->info->originalCursor().where, at(4, 1).where);
}

// A walk that enters a referenced term only when its label is not the
// walker, as every generic traversal does: it walks a shared term once.
TEST_F(eTreeTest, AWalkerEntersASharedTermOnce) {
  auto* shared = eTools::mk_termReference(ctx, integral(1))->as<eTerm::termReference>();
  auto* clauseBody = make<eTerm::andTerm>(
      ctx, eFormulaInfo::_new(ctx, at(1, 1)), shared,
      make<eTerm::andTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), make<eTerm::termReference>(ctx, shared->info),
                           make<eTerm::termReference>(ctx, shared->info)));
  uint64_t walker = ctx.nextSerial();  // the walker's label
  int entered = 0;
  std::function<void(const eTerm*)> walk = [&](const eTerm* t) {
    if (auto* a = t->as<eTerm::andTerm>()) {
      walk(a->first);
      walk(a->second);
    } else if (auto* r = t->as<eTerm::termReference>()) {
      if (r->info->visitLabel() == walker) return;
      r->info->visitLabel(walker);
      ++entered;
    }
  };
  walk(clauseBody);
  EXPECT_EQ(entered, 1);
  shared->info->resetVisitLabel();
  walk(clauseBody);
  EXPECT_EQ(entered, 2);
}

}  // namespace
}  // namespace zrk::compiler::testing
