// The attributes: the factory over the known names, the duplicate filter
// and the look-up by kind, the argument attributes, the declaration
// markers and the deprecation messages at uses.
#include <string>
#include <vector>

#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Attribute/deprecateAttribute.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using Ctx = attribute::attributeContext;
using attributes::tryCreateAttribute_withCheck;
using M = eMemberDeclaration;

class attributeTest : public eTreeTest {
 protected:
  // The name as written, without scope.
  const eTerm* name(std::u16string_view text, uint32_t line = 7) {
    return make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(line, 3)), make<eScopeExprOpt::noScope>(ctx),
                                  make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(line, 3)), folded(text), text));
  }
  const eTerm* apply(std::u16string_view text, std::initializer_list<const eTerm*> arguments, uint32_t line = 7) {
    return make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(line, 3)), name(text, line),
                                        eTree::makeList(ctx, arguments));
  }
  const eTerm* str(std::u16string_view text) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(7, 9)), make<eLiteral::string>(ctx, text));
  }
  attribute* create(const eTerm* term, Ctx context, uint32_t argumentNumber = 0) {
    return tryCreateAttribute_withCheck(ctx, term, context, argumentNumber,
                                        [this](const eTerm* t) { reported.push_back(t); });
  }
  List<attribute*> list(std::initializer_list<attribute*> elements) { return eTree::makeList(ctx, elements); }

  // A predicate of the arguments (all input unless a flow pattern is
  // given), of the calling convention, with the argument attributes.
  const eMemberDeclaration* predicate(std::u16string_view predicateName, List<const eTypeExpression*> arguments,
                                      CallingConvention convention, std::vector<argumentAttribute*> attributes = {},
                                      const eFlowPattern* flows = nullptr, bool isAPI = false) {
    ListBuilder argumentAttributes(ctx.arena());
    for (auto* a : attributes) argumentAttributes.append(a);
    auto* info = eArrowTypeInfo::_new(ctx, at(8, 1), predicateMode::pm_procedure, convention,
                                      static_cast<int32_t>(arguments.size()), isAPI,
                                      argumentAttributes.list<argumentAttribute*>());
    if (!flows) flows = make<eFlowPattern::flowPattern>(ctx, eTools::mk_inputFlow(ctx, at(8, 1), arguments));
    auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments),
                                    make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(), flows);
    return make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(8, 1), static_cast<int32_t>(arguments.size()),
                                                        folded(predicateName), predicateName, testScope, type,
                                                        eMemberKind::classMember));
  }
  // A structure domain (one functor) whose terms take the bytes.
  const eTypeExpression* structure(uint32_t bytes) {
    auto* functor = eFunctorInfo::_new(ctx, at(9, 1), 3, folded(u"point"), u"point", testScope,
                                       eTree::noTypeExpression(), eMemberKind::classMember);
    functor->sizeInBytes(bytes);
    auto* type = make<T::compoundType>(ctx, eTree::makeList<const M*>(ctx, {make<M::functor>(ctx, functor)}),
                                       eTree::noTerm());
    auto* domain = eDomainInfo::_new_compound(ctx, at(9, 1), 0, folded(u"point"), u"point", testScope, type, 1);
    return eTools::mk_typeName(ctx, at(9, 5), make<M::domain>(ctx, domain, List<const eTypeVariable*>{}));
  }
  argumentAttribute* argumentAttributeOf(std::u16string_view text, uint32_t argumentNumber) {
    return static_cast<argumentAttribute*>(create(name(text), Ctx::aCtx_argument, argumentNumber));
  }

  // The messages reported so far, the last one with its see-also.
  const std::vector<Msg>& collected() {
    messages.flush();
    return messages.collected();
  }
  std::vector<uint32_t> codes() {
    std::vector<uint32_t> result;
    for (const auto& m : collected()) result.push_back(m.code);
    return result;
  }
  std::string lastText() { return text(collected().back().text); }

  std::vector<const eTerm*> reported;
};

// Every known name: the object made in an allowed context carries the
// name; in another context the report procedure gets the term; with
// another argument count it is a user attribute.
TEST_F(attributeTest, TheFactoryKnowsEveryAttribute) {
  struct row {
    std::u16string_view name;
    uint32_t arguments;
    Ctx allowed;
    Ctx forbidden;
  };
  const row rows[] = {
      {u"in", 0, Ctx::aCtx_argument, Ctx::aCtx_memberDeclaration},
      {u"out", 0, Ctx::aCtx_argument, Ctx::aCtx_scopeDeclaration},
      {u"formatstring", 0, Ctx::aCtx_argument, Ctx::aCtx_memberDeclaration},
      {u"inline", 1, Ctx::aCtx_argument, Ctx::aCtx_memberDeclaration},
      {u"byval", 0, Ctx::aCtx_argument, Ctx::aCtx_memberDeclaration},
      {u"deprecated", 1, Ctx::aCtx_scopeDeclaration, Ctx::aCtx_argument},
      {u"retired", 1, Ctx::aCtx_memberDeclaration, Ctx::aCtx_argument},
      {u"union", 0, Ctx::aCtx_memberDeclaration, Ctx::aCtx_scopeDeclaration},
      {u"used", 0, Ctx::aCtx_memberDeclaration, Ctx::aCtx_argument},
      {u"programpoint", 0, Ctx::aCtx_memberDeclaration, Ctx::aCtx_scopeDeclaration},
      {u"explicittag", 0, Ctx::aCtx_memberDeclaration, Ctx::aCtx_argument},
      {u"in_test", 1, Ctx::aCtx_scopeDeclaration, Ctx::aCtx_argument},
      {u"in_iterate", 1, Ctx::aCtx_memberDeclaration, Ctx::aCtx_others},
      {u"debugwriter", 1, Ctx::aCtx_memberDeclaration, Ctx::aCtx_argument},
      {u"presenter", 1, Ctx::aCtx_scopeDeclaration, Ctx::aCtx_argument},
      {u"nodefaultconstructor", 0, Ctx::aCtx_scopeDeclaration, Ctx::aCtx_memberDeclaration},
      {u"sealed", 0, Ctx::aCtx_scopeDeclaration, Ctx::aCtx_memberDeclaration},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(text(std::u16string(r.name)));
    auto term = [&](uint32_t count) -> const eTerm* {
      if (count == 0) return name(r.name);
      ListBuilder arguments(ctx.arena());
      // The attributes that name a predicate take a name, the others a
      // string.
      bool namesPredicate = r.name == u"in_test" || r.name == u"in_iterate" || r.name == u"debugwriter" ||
                            r.name == u"presenter";
      for (uint32_t i = 0; i < count; ++i) arguments.append(namesPredicate ? name(u"x") : str(u"x"));
      return make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(7, 3)), name(r.name),
                                          arguments.list<const eTerm*>());
    };
    attribute* made = create(term(r.arguments), r.allowed, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), r.name);
    EXPECT_FALSE(made->isUserAttribute());

    reported.clear();
    const eTerm* misplaced = term(r.arguments);
    EXPECT_EQ(create(misplaced, r.forbidden, 1), nullptr);
    EXPECT_EQ(reported, std::vector<const eTerm*>{misplaced});

    attribute* miscounted = create(term(r.arguments + 3), r.allowed, 1);
    ASSERT_NE(miscounted, nullptr);
    EXPECT_TRUE(miscounted->isUserAttribute());
  }
  EXPECT_TRUE(collected().empty());
}

TEST_F(attributeTest, NamesMatchInAnyLetterCase) {
  eScope interface = scopeNamed(u"iStack");
  interface.isInterface = true;
  attribute* sealed = create(name(u"Sealed"), Ctx::aCtx_scopeDeclaration);
  ASSERT_NE(sealed, nullptr);
  EXPECT_EQ(sealed->name(), u"sealed");
  interface.attributeList.push_back(sealed);
  sealed->initialSemanticScope(interface);
  EXPECT_EQ(interface._isSealed(), sealed);
  EXPECT_TRUE(collected().empty());
}

TEST_F(attributeTest, TermsThatAreNoAttributesAreReported) {
  const eTerm* literal = str(u"text");
  EXPECT_EQ(create(literal, Ctx::aCtx_memberDeclaration), nullptr);
  const eTerm* onPredicate = name(u"sealed");
  EXPECT_EQ(create(onPredicate, Ctx::aCtx_memberDeclaration), nullptr);
  EXPECT_EQ(reported, (std::vector<const eTerm*>{literal, onPredicate}));
}

TEST_F(attributeTest, AKnownNameWithTheWrongArgumentCountIsAUserAttribute) {
  attribute* deprecated = create(name(u"deprecated"), Ctx::aCtx_memberDeclaration);
  ASSERT_NE(deprecated, nullptr);
  EXPECT_EQ(deprecated->name(), u"userAttribute");
  EXPECT_FALSE(deprecated->isDeprecated());
  deprecated->initialSemanticMember(predicate(u"p", {}, CallingConvention::cc_zarnik));
  EXPECT_EQ(codes(), std::vector<uint32_t>{193});
  EXPECT_EQ(lastText(), "Unknown attribute: 'deprecated'");

  attribute* onArgument = create(apply(u"mine", {str(u"a")}), Ctx::aCtx_argument, 2);
  EXPECT_EQ(onArgument->name(), u"userArgumentAttribute");
  EXPECT_EQ(static_cast<argumentAttribute*>(onArgument)->argumentNumber(), 2u);
}

TEST_F(attributeTest, TheFirstOfTwoDuplicatesStays) {
  attribute* first = create(name(u"used", 7), Ctx::aCtx_memberDeclaration);
  attribute* second = create(name(u"used", 8), Ctx::aCtx_memberDeclaration);
  attribute* user1 = create(name(u"mine", 9), Ctx::aCtx_memberDeclaration);
  attribute* user2 = create(name(u"mine", 10), Ctx::aCtx_memberDeclaration);
  attribute* deprecated = create(apply(u"deprecated", {str(u"old")}), Ctx::aCtx_memberDeclaration);
  attribute* retired = create(apply(u"retired", {str(u"gone")}), Ctx::aCtx_memberDeclaration);
  List<attribute*> kept = attributes::filterDuplicates(ctx, list({first, second, user1, user2, deprecated, retired}));
  EXPECT_EQ(std::vector<attribute*>(kept.begin(), kept.end()),
            (std::vector<attribute*>{first, user1, user2, deprecated, retired}));
  ASSERT_EQ(codes(), std::vector<uint32_t>{192});
  const Msg& message = collected()[0];
  EXPECT_EQ(message.cursor, at(8, 3).where);
  EXPECT_EQ(message.seeAlso, std::vector<syntax::shortCursor>{at(7, 3).where});
  EXPECT_EQ(text(message.text), "Attribute duplication or conflict is ignored: 'used'");
}

TEST_F(attributeTest, TheLookUpByKindSkipsArgumentKindsUsersAndErroneousAttributes) {
  attribute* byval = create(name(u"byval"), Ctx::aCtx_argument, 1);
  attribute* user = create(name(u"mine"), Ctx::aCtx_memberDeclaration);
  attribute* badDeprecation = create(apply(u"deprecated", {integral(3)}), Ctx::aCtx_memberDeclaration);
  attribute* deprecation = create(apply(u"deprecated", {str(u"use q")}), Ctx::aCtx_memberDeclaration);
  auto all = list({byval, user, badDeprecation, deprecation});
  EXPECT_EQ(attributes::tryGetAttribute_byKind(attributeKind::ak_ByValue, all), nullptr);
  EXPECT_EQ(attributes::tryGetAttribute_byKind(attributeKind::ak_User, all), nullptr);
  EXPECT_EQ(attributes::tryGetAttribute_byKind(attributeKind::ak_Deprecated, all), deprecation);
  EXPECT_EQ(attributes::tryGetAttribute_byKind(attributeKind::ak_Deprecated, list({badDeprecation})), nullptr);
}

TEST_F(attributeTest, ADeprecationWithoutStringArgumentIsErroneous) {
  auto* deprecated = static_cast<deprecateAttribute*>(create(apply(u"deprecated", {integral(3)}), Ctx::aCtx_memberDeclaration));
  EXPECT_TRUE(deprecated->errorFlag());
  EXPECT_EQ(deprecated->message_fv(), u"");
  EXPECT_EQ(codes(), std::vector<uint32_t>{191});
  EXPECT_EQ(lastText(), "Unsupported or unexpected attribute: 'deprecated(3)'");
}

TEST_F(attributeTest, CalculationRunsOnce) {
  attribute* tag = create(name(u"explicittag"), Ctx::aCtx_memberDeclaration);
  auto* p = predicate(u"p", {}, CallingConvention::cc_zarnik);
  tag->onCalculate(p);
  tag->onCalculate(p);
  EXPECT_EQ(codes(), std::vector<uint32_t>{191});
  EXPECT_TRUE(tag->errorFlag());
}

// --- Argument attributes ---

TEST_F(attributeTest, InThenOutOnOneArgumentKeepsTheInput) {
  auto* in = argumentAttributeOf(u"in", 2);
  auto* out = argumentAttributeOf(u"out", 2);
  List<attribute*> kept = attributes::filterDuplicates(ctx, list({in, out}));
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_EQ(codes(), std::vector<uint32_t>{192});
  EXPECT_EQ(lastText(), "Attribute duplication or conflict is ignored: 'out'");
  auto* p = predicate(u"p", eTree::makeList(ctx, {integer(), integer()}), CallingConvention::cc_zarnik, {in, out});
  auto* info = eTools::getMemberInfo(p);
  info->attributesSemantic(p, true);
  auto valid = p->as<M::predicate>()->info->type()->as<T::arrowType>()->info->_getArgumentValidAttribute_nd(2);
  ASSERT_EQ(valid.size(), 1u);
  EXPECT_TRUE(valid[0]->_tryGetFlow()->as<eFlow::input>());
  EXPECT_EQ(codes(), std::vector<uint32_t>{192});
}

TEST_F(attributeTest, OutOnTheFirstArgumentGivesItsFlowOnly) {
  auto* out = argumentAttributeOf(u"out", 1);
  auto* p = predicate(u"p", eTree::makeList(ctx, {integer(), integer()}), CallingConvention::cc_zarnik, {out});
  auto* arrow = eTools::getMemberInfo(p)->type()->as<T::arrowType>()->info;
  ASSERT_EQ(arrow->_getArgumentValidAttribute_nd(1).size(), 1u);
  EXPECT_TRUE(arrow->_getArgumentValidAttribute_nd(1)[0]->_tryGetFlow()->as<eFlow::output>());
  EXPECT_TRUE(arrow->_getArgumentValidAttribute_nd(2).empty());
  EXPECT_TRUE(attributes::getAttributes_byArgumentNumber(ctx, 3, arrow->attributes()).empty());
}

TEST_F(attributeTest, FlowsOnAnythingButPredicatesAreUnsupported) {
  auto* in = argumentAttributeOf(u"in", 1);
  in->onCalculate(make<M::constant>(ctx, newInfo<eConstantInfo>(at(4, 1), u"c")));
  EXPECT_EQ(codes(), std::vector<uint32_t>{191});
  EXPECT_EQ(in->_tryGetFlow(), nullptr);
}

TEST_F(attributeTest, ByValueNeedsAForeignCallingConvention) {
  auto* byval = argumentAttributeOf(u"byval", 1);
  auto* p = predicate(u"p", eTree::makeList(ctx, {structure(12)}), CallingConvention::cc_zarnik, {byval});
  eTools::getMemberInfo(p)->attributesSemantic(p, true);
  EXPECT_EQ(codes(), std::vector<uint32_t>{191});
  EXPECT_EQ(lastText(), "Unsupported or unexpected attribute: 'byval'");
}

TEST_F(attributeTest, ByValueMarksAStructureOnX86AndDropsAnOddSizeOnX64) {
  for (bool x64 : {false, true}) {
    SCOPED_TRACE(x64 ? "x64" : "x86");
    useTarget(x64);
    auto* byval = argumentAttributeOf(u"byval", 1);
    const eTypeExpression* point = structure(12);
    auto* p = predicate(u"p", eTree::makeList(ctx, {point}), CallingConvention::cc_stdcall, {byval});
    auto* info = eTools::getMemberInfo(p);
    info->attributesSemantic(p, true);
    auto* name = point->as<T::typeName>()->name->info;
    EXPECT_TRUE(name->isByValue());
    if (x64) info->attributesSemantic(p, false);
    EXPECT_EQ(name->isByValue(), !x64);
  }
  EXPECT_TRUE(collected().empty());
}

TEST_F(attributeTest, ByValueOnABuiltInTypeIsUnsupportedWithTheType) {
  auto* byval = argumentAttributeOf(u"byval", 1);
  const eTypeExpression* type = variableType(u"T");
  auto* p = predicate(u"p", eTree::makeList(ctx, {type}), CallingConvention::cc_c, {byval});
  eTools::getMemberInfo(p)->attributesSemantic(p, true);
  ASSERT_EQ(codes(), std::vector<uint32_t>{191});
  EXPECT_EQ(collected()[0].seeAlso.size(), 1u);
}

TEST_F(attributeTest, ByValueWantsAnInputArgument) {
  auto* byval = argumentAttributeOf(u"byval", 1);
  auto* anyflow = make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(8, 2)));
  auto* p = predicate(u"p", eTree::makeList(ctx, {structure(8)}), CallingConvention::cc_stdcall, {byval}, anyflow);
  eTools::getMemberInfo(p)->attributesSemantic(p, true);
  EXPECT_EQ(codes(), std::vector<uint32_t>{200});
  EXPECT_EQ(lastText(), "Input argument is expected for attribute 'byval'");
  EXPECT_TRUE(byval->errorFlag());
}

// --- Markers ---

TEST_F(attributeTest, ScopeMarkersCheckTheScope) {
  eScope classDeclaration = scopeNamed(u"stack");
  attribute* sealed = create(name(u"sealed"), Ctx::aCtx_scopeDeclaration);
  sealed->initialSemanticScope(classDeclaration);
  EXPECT_TRUE(sealed->errorFlag());
  attribute* noDefault = create(name(u"nodefaultconstructor"), Ctx::aCtx_scopeDeclaration);
  noDefault->initialSemanticScope(classDeclaration);
  EXPECT_TRUE(noDefault->errorFlag());
  EXPECT_EQ(codes(), (std::vector<uint32_t>{191, 191}));

  classDeclaration.constructsObjects = true;
  attribute* accepted = create(name(u"nodefaultconstructor"), Ctx::aCtx_scopeDeclaration);
  accepted->initialSemanticScope(classDeclaration);
  EXPECT_TRUE(accepted->isNoDefaultConstructor());
}

TEST_F(attributeTest, UnionNeedsTwoAlternatives) {
  attribute* onOne = create(name(u"union"), Ctx::aCtx_memberDeclaration);
  auto* f = make<M::functor>(ctx, eFunctorInfo::_new(ctx, at(9, 1), 1, folded(u"f"), u"f", testScope,
                                                     eTree::noTypeExpression(), eMemberKind::classMember));
  auto* one = eDomainInfo::_new_compound(ctx, at(9, 1), 0, folded(u"d"), u"d", testScope,
                                         make<T::compoundType>(ctx, eTree::makeList<const M*>(ctx, {f}), eTree::noTerm()),
                                         1, list({onOne}));
  onOne->initialSemanticMember(make<M::domain>(ctx, one, List<const eTypeVariable*>{}));
  EXPECT_EQ(codes(), std::vector<uint32_t>{191});
  EXPECT_FALSE(one->isFunctorlessUnion());

  attribute* onTwo = create(name(u"union"), Ctx::aCtx_memberDeclaration);
  auto* g = make<M::functor>(ctx, eFunctorInfo::_new(ctx, at(9, 1), 2, folded(u"g"), u"g", testScope,
                                                     eTree::noTypeExpression(), eMemberKind::classMember));
  auto* two = eDomainInfo::_new_compound(ctx, at(9, 1), 0, folded(u"e"), u"e", testScope,
                                         make<T::compoundType>(ctx, eTree::makeList<const M*>(ctx, {f, g}), eTree::noTerm()),
                                         2, list({onTwo}));
  onTwo->initialSemanticMember(make<M::domain>(ctx, two, List<const eTypeVariable*>{}));
  EXPECT_TRUE(two->isFunctorlessUnion());
  EXPECT_EQ(codes(), std::vector<uint32_t>{191});
}

TEST_F(attributeTest, UsedMarksTheMemberUsed) {
  attribute* used = create(name(u"used"), Ctx::aCtx_memberDeclaration);
  auto* p = predicate(u"p", {}, CallingConvention::cc_zarnik);
  eTools::getMemberInfo(p)->attributeList(list({used}));
  eTools::getMemberInfo(p)->attributesSemantic(p, true);
  EXPECT_EQ(eTools::getMemberInfo(p)->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_TRUE(eTools::getMemberInfo(p)->isUsed_byAttribute());
}

TEST_F(attributeTest, ProgramPointAddsTheSupportPredicate) {
  auto* p = predicate(u"Trace", {}, CallingConvention::cc_zarnik);
  attribute* onPredicate = create(name(u"programpoint"), Ctx::aCtx_memberDeclaration);
  onPredicate->initialSemanticMember(p);
  ASSERT_EQ(testScope.programPointSupportPredicates.size(), 1u);
  EXPECT_EQ(testScope.programPointSupportPredicates[0].first, p);
  EXPECT_EQ(testScope.programPointSupportPredicates[0].second, u"Trace_explicit");

  attribute* onFact = create(name(u"programpoint"), Ctx::aCtx_memberDeclaration);
  onFact->initialSemanticMember(make<M::fact>(ctx, newInfo<eFactInfo>(at(4, 1), u"count")));
  attribute* onApi = create(name(u"programpoint"), Ctx::aCtx_memberDeclaration);
  onApi->initialSemanticMember(predicate(u"api", {}, CallingConvention::cc_stdcall, {}, nullptr, true));
  EXPECT_EQ(codes(), (std::vector<uint32_t>{191, 230}));
  EXPECT_TRUE(onApi->errorFlag());
  EXPECT_EQ(testScope.programPointSupportPredicates.size(), 1u);
}

// --- Checks at code generation ---

// Attributes that record the checks code generation asks of them.
class generateUseRecorder : public attribute {
 public:
  generateUseRecorder(eTreeContext& ctx, const eTerm* term, std::vector<const eTerm*>& seen)
      : attribute(ctx, term), seen_(seen) {}
  void onGenerateUse(const eMemberDeclaration*, const eTerm* usingTerm) override { seen_.push_back(usingTerm); }

 private:
  std::vector<const eTerm*>& seen_;
};
class generateUseArgumentsRecorder : public argumentAttribute {
 public:
  generateUseArgumentsRecorder(eTreeContext& ctx, const eTerm* term, std::vector<List<const eTerm*>>& seen)
      : argumentAttribute(ctx, 1, term), seen_(seen) {}
  void onGenerateUse_Arguments(const eTypeExpression*, List<const eTerm*> arguments) override {
    seen_.push_back(arguments);
  }

 private:
  std::vector<List<const eTerm*>>& seen_;
};

// Each emitted use reaches the member's attributes; a call also reaches the
// argument attributes of the member's type, with the call's arguments.
TEST_F(attributeTest, AnEmittedCallIsCheckedByTheMemberAndArgumentAttributes) {
  std::vector<const eTerm*> uses;
  std::vector<List<const eTerm*>> calls;
  auto* onArgument = ctx.create<generateUseArgumentsRecorder>(ctx, name(u"checked"), calls);
  auto* p = predicate(u"p", eTree::makeList(ctx, {integer()}), CallingConvention::cc_zarnik,
                      {onArgument, argumentAttributeOf(u"in", 1)});
  eMemberInfo* info = eTools::getMemberInfo(p);
  info->attributeList(list({ctx.create<generateUseRecorder>(ctx, name(u"checked"), uses),
                            create(name(u"used"), Ctx::aCtx_memberDeclaration)}));

  const eTerm* call = apply(u"p", {integral(1)});
  info->onGenerateUse(p, call);
  const eTerm* reference = name(u"p");
  info->onGenerateUse(p, reference);
  EXPECT_EQ(uses, (std::vector<const eTerm*>{call, reference}));
  ASSERT_EQ(calls.size(), 1u) << "only a call has arguments to check";
  auto arguments = call->as<eTerm::termApplication>()->arguments;
  EXPECT_EQ(calls[0].begin(), arguments.begin()) << "the call's own argument list";
  EXPECT_TRUE(collected().empty());
}

// An argument attribute that makes its argument inline, with or without a
// size.
class inlineSizeGiver : public argumentAttribute {
 public:
  inlineSizeGiver(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term, std::optional<uint32_t> size)
      : argumentAttribute(ctx, argumentNumber, term), size_(size) {}
  std::optional<std::optional<uint32_t>> _tryGetInlineSizeOpt() const override { return size_; }

 private:
  std::optional<uint32_t> size_;
};

// The inline size of an argument comes from the first of its attributes
// that makes it inline.
TEST_F(attributeTest, TheInlineSizeOfAnArgumentComesFromItsFirstInliningAttribute) {
  auto* p = predicate(u"p", eTree::makeList(ctx, {integer(), integer(), integer()}), CallingConvention::cc_zarnik,
                      {argumentAttributeOf(u"in", 1), ctx.create<inlineSizeGiver>(ctx, 2, name(u"sized"), 8u),
                       ctx.create<inlineSizeGiver>(ctx, 2, name(u"other"), 4u),
                       ctx.create<inlineSizeGiver>(ctx, 3, name(u"unsized"), std::nullopt)});
  eArrowTypeInfo* info = eTools::getMemberInfo(p)->type()->as<T::arrowType>()->info;
  EXPECT_FALSE(info->_tryGetArgumentInlineSizeOpt(1));
  EXPECT_EQ(info->_tryGetArgumentInlineSizeOpt(2), std::optional<std::optional<uint32_t>>(8u));
  auto unsized = info->_tryGetArgumentInlineSizeOpt(3);
  ASSERT_TRUE(unsized);
  EXPECT_FALSE(*unsized);
}

// --- Deprecation ---

TEST_F(attributeTest, EachUseSiteOfADeprecatedMemberIsWarnedOnce) {
  auto* old = predicate(u"old", {}, CallingConvention::cc_zarnik);
  eTools::getMemberInfo(old)->attributeList(list({create(apply(u"deprecated", {str(u"use q")}), Ctx::aCtx_memberDeclaration)}));
  std::vector<eBaseInfo*> sites{eBaseInfo::_new(ctx, at(20, 1)), eBaseInfo::_new(ctx, at(21, 1)),
                                eBaseInfo::_new(ctx, at(22, 1))};
  for (eBaseInfo* site : sites) eTools::getMemberInfo(old)->onUse(old, *site, {});
  eTools::getMemberInfo(old)->onUse(old, *sites[0], {});
  ASSERT_EQ(codes(), (std::vector<uint32_t>{304, 304, 304}));
  EXPECT_EQ(collected()[2].cursor, at(22, 1).where);
  EXPECT_EQ(collected()[0].severity, Severity::warning);
  EXPECT_NE(lastText().find("': use q"), std::string::npos);
}

TEST_F(attributeTest, UsesInsideADeprecatedMemberReportOnlyRetirement) {
  auto* caller = predicate(u"caller", {}, CallingConvention::cc_zarnik);
  eTools::getMemberInfo(caller)->attributeList(list({create(apply(u"deprecated", {str(u"")}), Ctx::aCtx_memberDeclaration)}));
  auto ignored = eTools::getMemberInfo(caller)->ignoredAttributes_forOnUseCheck();
  EXPECT_EQ(ignored, std::vector<attributeKind>{attributeKind::ak_Deprecated});

  auto* old = predicate(u"old", {}, CallingConvention::cc_zarnik);
  eTools::getMemberInfo(old)->attributeList(list({create(apply(u"deprecated", {str(u"a")}), Ctx::aCtx_memberDeclaration)}));
  auto* gone = predicate(u"gone", {}, CallingConvention::cc_zarnik);
  eTools::getMemberInfo(gone)->attributeList(list({create(apply(u"retired", {str(u"b")}), Ctx::aCtx_memberDeclaration)}));
  eBaseInfo* site = eBaseInfo::_new(ctx, at(30, 1));
  eTools::getMemberInfo(old)->onUse(old, *site, ignored);
  eTools::getMemberInfo(gone)->onUse(gone, *site, ignored);
  ASSERT_EQ(codes(), std::vector<uint32_t>{304});
  EXPECT_EQ(collected()[0].severity, Severity::error);
  EXPECT_FALSE(eTools::getMemberInfo(gone)->needs_onUse());
}

TEST_F(attributeTest, ADeprecatedScopeIsReportedForItsMembersAndItself) {
  eScope old = scopeNamed(u"oldClass");
  auto* deprecated = static_cast<deprecateAttribute*>(create(apply(u"deprecated", {str(u"x")}), Ctx::aCtx_scopeDeclaration));
  old.attributeList.push_back(deprecated);
  eBaseInfo* site = eBaseInfo::_new(ctx, at(40, 1));
  deprecated->onUseScope(old, *site, {});
  EXPECT_EQ(lastText(), "Deprecated entity 'oldClass': x");

  auto* member = ePredicateInfo::_new(ctx, at(41, 1), 0, folded(u"m"), u"m", old, eTree::noTypeExpression(),
                                      eMemberKind::classMember);
  EXPECT_EQ(member->ignoredAttributes_forOnUseCheck(), std::vector<attributeKind>{attributeKind::ak_Deprecated});
  member->onUse(make<M::predicate>(ctx, member), *eBaseInfo::_new(ctx, at(42, 1)), {});
  EXPECT_EQ(codes(), (std::vector<uint32_t>{304, 304}));

  eScope implementation = scopeNamed(u"impl");
  implementation.isImplement = true;
  attribute* onImplementation = create(apply(u"retired", {str(u"y")}), Ctx::aCtx_scopeDeclaration);
  onImplementation->initialSemanticScope(implementation);
  EXPECT_TRUE(onImplementation->errorFlag());
}

}  // namespace
}  // namespace zrk::compiler::testing
