// Functor information (values, functor words, packed tags, boxing,
// external names) and fact information (representation, data size and
// argument places, implemented properties, initialisation checks).
#include <string>
#include <vector>

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using M = eMemberDeclaration;
using F = eFunctorInfo;

class functorAndFactTest : public eTreeTest {
 protected:
  const eTypeExpression* arrow(List<const eTypeExpression*> arguments, CallingConvention convention) {
    auto* info = eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, convention,
                                      static_cast<int32_t>(arguments.size()));
    return make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments),
                              make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                              make<eFlowPattern::allIn>(ctx, at(1, 1)));
  }
  F* functor(std::u16string_view name, int32_t arity, CallingConvention convention = CallingConvention::cc_zarnik) {
    ListBuilder arguments(ctx.arena());
    for (int32_t i = 0; i < arity; ++i) arguments.append(intType);
    return F::_new(ctx, at(2, 1), arity, folded(name), name, testScope,
                   arrow(arguments.list<const eTypeExpression*>(), convention));
  }
  // A compound domain of the functors, each linked to it.
  eDomainInfo* domainOf(std::vector<F*> functors) {
    ListBuilder declarations(ctx.arena());
    for (F* f : functors) declarations.append(make<M::functor>(ctx, f));
    auto* type = make<T::compoundType>(ctx, declarations.list<const M*>(), eTree::noTerm());
    auto* domain = eDomainInfo::_new_compound(ctx, at(3, 1), 0, folded(u"d"), u"d", testScope, type,
                                              static_cast<uint32_t>(functors.size()));
    for (F* f : functors) f->setDomain(*domain);
    return domain;
  }
  const eTypeExpression* intType = integer();
};

TEST_F(functorAndFactTest, FunctorWords) {
  auto* fresh = functor(u"f", 1);
  EXPECT_FALSE(fresh->_hasFunctor());
  EXPECT_FALSE(fresh->_termContainsFunctor());
  EXPECT_FALSE(fresh->isPackedRepresentation());
  EXPECT_FALSE(fresh->_isMaskedTermAddress());
  EXPECT_EQ(fresh->_tryGet_FactInfo(), nullptr);

  auto* only = functor(u"only", 2);
  domainOf({only});
  only->setFunctorValue(0);
  EXPECT_FALSE(only->_hasFunctor()) << "one alternative: no functor word";
  EXPECT_FALSE(only->_termContainsFunctor());

  auto* a = functor(u"a", 1);
  auto* b = functor(u"b", 2);
  auto* twoAlternatives = domainOf({a, b});
  twoAlternatives->isFunctorlessUnion(false);
  b->setFunctorValue(1);
  EXPECT_EQ(b->_hasFunctor(), 1u);
  EXPECT_EQ(b->_termContainsFunctor(), 1u);
  EXPECT_EQ(internalErrorOf([&] { b->setDomain(*twoAlternatives); }),
            u"Internal error: Domain reference already asserted: 'd'");

  auto* red = functor(u"red", 0);
  auto* green = functor(u"green", 0);
  domainOf({red, green});
  green->setFunctorValue(1);
  EXPECT_EQ(green->_hasFunctor(), 1u);
  EXPECT_FALSE(green->_termContainsFunctor()) << "an enumerated domain's terms are immediate values";
  EXPECT_EQ(green->_tryGetEnumericOrEnumerantTermValue(), 1u);
}

TEST_F(functorAndFactTest, PackedTagsFollowTheTarget) {
  for (auto [options, sharedTag] : {std::pair{u"/MACH:x86", 3u}, std::pair{u"/MACH:x64", 7u}}) {
    useOptions(options);
    auto* first = functor(u"first", 1);
    auto* tagged = functor(u"tagged", 1);
    auto* worded = functor(u"worded", 2);
    auto* enumerant = functor(u"none", 0);
    first->encodedFunctorValue(0);
    tagged->encodedFunctorValue(2);
    worded->encodedFunctorValue(9);
    worded->termHasFunctor(true);
    enumerant->encodedFunctorValue(5);
    EXPECT_FALSE(first->_isMaskedTermAddress()) << "the first compound alternative carries no tag";
    EXPECT_EQ(tagged->_isMaskedTermAddress(), 2u);
    EXPECT_FALSE(tagged->_termContainsFunctor());
    EXPECT_EQ(worded->_isMaskedTermAddress(), sharedTag);
    EXPECT_EQ(worded->_termContainsFunctor(), 9u);
    EXPECT_FALSE(enumerant->_isMaskedTermAddress());
    EXPECT_EQ(enumerant->_tryGetEnumericOrEnumerantTermValue(), 5u);
    EXPECT_FALSE(tagged->_tryGetEnumericOrEnumerantTermValue());
  }
}

TEST_F(functorAndFactTest, BoxingOnlyOnX86WithTheLanguagesOwnConvention) {
  EXPECT_TRUE(functor(u"f", 1)->isBoxingRequired());
  EXPECT_FALSE(functor(u"c", 1, CallingConvention::cc_c)->isBoxingRequired());
  auto* component = functor(u"u", 1);
  component->sem_unionComponentUpdate(arrow(eTree::makeList(ctx, {intType}), CallingConvention::cc_c));
  EXPECT_FALSE(component->isBoxingRequired());
  EXPECT_TRUE(component->isUnionComponent());
  // Inline arguments: a new arrow type of the new argument types, the C
  // convention, no boxing.
  auto* inlined = functor(u"i", 1);
  auto* before = inlined->type()->as<T::arrowType>();
  auto* string = make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)),
                                                        make<eScopeExprOpt::noScope>(ctx), folded(u"s"), u"s"));
  inlined->sem_updateTypeWithInlineArguments(eTree::makeList<const eTypeExpression*>(ctx, {string}));
  auto* after = inlined->type()->as<T::arrowType>();
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->info, before->info);
  EXPECT_EQ(after->arguments->list().front(), string);
  EXPECT_EQ(after->result, before->result);
  EXPECT_EQ(after->flows, before->flows);
  EXPECT_EQ(after->info->_getCallingConvention(), CallingConvention::cc_c);
  EXPECT_FALSE(inlined->isBoxingRequired());
  auto* notArrow = F::_new(ctx, at(2, 1), 0, folded(u"n"), u"n", testScope, intType);
  EXPECT_EQ(text(internalErrorOf([&] { notArrow->sem_updateTypeWithInlineArguments({}); })),
            "Internal error: Match failed: arrowType(AT_info, _, EllipsisType, ReturnType, FlowPattern)");
  useOptions(u"/MACH:x64");
  EXPECT_FALSE(functor(u"f", 1)->isBoxingRequired());
  EXPECT_EQ(functor(u"f", 1)->argumentMaxAlignment(), 8u);
}

TEST_F(functorAndFactTest, NamesAndArguments) {
  eScope stack = scopeNamed(u"stack");
  auto* max = F::_new(ctx, at(2, 1), 0, folded(u"max"), u"max", stack, arrow({}, CallingConvention::cc_zarnik));
  EXPECT_EQ(max->_gen_GetExternalName(), u"$max$stack_class$functor$");
  auto* pair = functor(u"pair", 2);
  EXPECT_EQ(pair->_getArgumentTypes().size(), 2u);
  EXPECT_TRUE(functor(u"|", 2)->isListFunctor());
  EXPECT_TRUE(functor(u"[]", 0)->isNilFunctor());
  EXPECT_EQ(internalErrorOf([&] { pair->_getFactInfo(); }), u"Internal error: getFactInfo: Not a database functor");
  EXPECT_EQ(internalErrorOf([&] { pair->_getDomain(); }), u"Internal error: Domain reference not asserted");
}

// --- Facts ---------------------------------------------------------------------------

TEST_F(functorAndFactTest, ASingleClassFactPlacesItsArgumentsInItsData) {
  auto arguments = eTree::makeList(ctx, {intType, string()});
  auto* fact = eFactInfo::_new(ctx, at(5, 1), 2, folded(u"point"), u"point", testScope,
                               arrow(arguments, CallingConvention::cc_zarnik), predicateMode::pm_procedure,
                               eMemberKind::classMember);
  EXPECT_EQ(fact->factFunctor()._tryGet_FactInfo(), fact);
  EXPECT_EQ(fact->getFactRepresentationKind(), eFactInfo::factRepresentationKind::representFactAs_data);
  fact->factFunctor().argumentOffsets({4, 8});  // behind the functor word, as the term layout puts them
  EXPECT_EQ(fact->_calculate_Fact(12), 8u);
  EXPECT_EQ(fact->factDataOffset(), 12);
  std::vector<int32_t> offsets;
  for (uint32_t argument : {1u, 2u}) {
    auto* place = fact->_gen_TryGetFactArgumentPlaceKeeper(argument);
    ASSERT_NE(place, nullptr);
    auto* memory = std::get_if<placeKeeper::memory>(&place->getPlace());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->symbol, fact->factDataReferedEntity());
    offsets.push_back(memory->offset);
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 4}));
  EXPECT_FALSE(fact->factDataReferedEntity()->name()) << "the data symbol is unnamed";
}

TEST_F(functorAndFactTest, DataSizesOfTheRepresentations) {
  for (auto [options, determ, nondeterm] : {std::tuple{u"/MACH:x86", 4u, 8u}, std::tuple{u"/MACH:x64", 8u, 16u}}) {
    useOptions(options);
    auto make = [&](predicateMode mode) {
      return eFactInfo::_new(ctx, at(5, 1), 1, folded(u"f"), u"f", testScope,
                             arrow(eTree::makeList(ctx, {intType}), CallingConvention::cc_zarnik), mode,
                             eMemberKind::classMember);
    };
    auto* determFact = make(predicateMode::pm_determ);
    EXPECT_EQ(determFact->_calculate_Fact(0), determ);
    EXPECT_EQ(determFact->_gen_TryGetFactArgumentPlaceKeeper(1), nullptr);
    auto* nondetermFact = make(predicateMode::pm_nondeterm);
    EXPECT_EQ(nondetermFact->_calculate_Fact(0), nondeterm);
    EXPECT_FALSE(nondetermFact->canBeStaticallyInitialized());
    EXPECT_TRUE(determFact->canBeStaticallyInitialized());
  }
  auto* variable = eFactInfo::_new_factVariable(ctx, at(6, 1), folded(u"count"), u"count", testScope, intType,
                                                integral(0), eMemberKind::classMember);
  EXPECT_EQ(variable->actualArity(), 1);
  EXPECT_EQ(variable->_calculate_Fact(0), 8u);
  auto* place = std::get_if<placeKeeper::memory>(&variable->_gen_TryGetFactArgumentPlaceKeeper(1)->getPlace());
  EXPECT_EQ(place->offset, 0);
  EXPECT_TRUE(variable->gen_IsInlinedFactVariableCheck());
  auto* objectVariable = eFactInfo::_new_factVariable(ctx, at(6, 1), folded(u"c"), u"c", testScope, intType,
                                                      integral(0), eMemberKind::objectMember);
  objectVariable->_calculate_Fact(0);
  EXPECT_EQ(objectVariable->_gen_TryGetFactArgumentPlaceKeeper(1), nullptr);
  EXPECT_EQ(internalErrorOf([&] {
              eFactInfo::_new(ctx, at(5, 1), 0, folded(u"m"), u"m", testScope, eTree::noTypeExpression(),
                              predicateMode::pm_multi, eMemberKind::classMember);
            }),
            u"Internal error: Illegal fact mode: multi");
}

// A fact of a generic class takes the type library of each type-variable
// argument from the class implementation; an internal fact takes none.
TEST_F(functorAndFactTest, TypeVariableArgumentsTakeTheirTypeLibraryFromTheImplementation) {
  eScope implementation = scopeNamed(u"test");
  implementation.isImplement = true;
  testScope.classImplementation = &implementation;
  const eTerm* library = integral(7);
  implementation.typeLibraryTerms.emplace_back(typeVariable(u"T"), library);
  auto generic = [&](std::u16string_view variable) {
    return eFactInfo::_new(ctx, at(5, 1), 2, folded(u"item"), u"item", testScope,
                           arrow(eTree::makeList(ctx, {intType, variableType(variable)}), CallingConvention::cc_zarnik),
                           predicateMode::pm_determ, eMemberKind::classMember);
  };
  auto* fact = generic(u"T");
  fact->_calculate_Fact(0);
  EXPECT_EQ(fact->_gen_TryGetArgumentTypeLibrary(1), nullptr);
  EXPECT_EQ(fact->_gen_TryGetArgumentTypeLibrary(2), library);
  EXPECT_FALSE(fact->canBeStaticallyInitialized()) << "a type library is read at run time";

  auto* internal = generic(u"U");
  internal->isInternal(true);
  internal->_calculate_Fact(0);
  EXPECT_EQ(internal->_gen_TryGetArgumentTypeLibrary(2), nullptr);

  // (The texts of the fact and the type are those of the message-text
  // toolbox.)
  EXPECT_TRUE(internalErrorOf([&] { generic(u"U")->_calculate_Fact(0); })
                  .starts_with(u"Internal error: No type library for fact '"));
  testScope.classImplementation = nullptr;
  EXPECT_NE(internalErrorOf([&] { generic(u"T")->_calculate_Fact(0); }), u"") << "a class not linked yet";
}

TEST_F(functorAndFactTest, ARetiredLocalPropertyImplementedByAFactVariableIsReportedPerImplementation) {
  auto* property = newInfo<ePropertyInfo>(at(7, 1), u"size");
  auto* retired = retiredAttribute();
  property->attributeList(eTree::makeList(ctx, {retired}));
  property->isLocal(true);
  auto* variable = eFactInfo::_new_factVariable(ctx, at(8, 1), folded(u"size"), u"size", testScope, intType,
                                                integral(0), eMemberKind::objectMember);
  variable->setPropertyImplementation_withClauseOpt(*property, typeSubstitution::null(ctx), nullptr);
  variable->setPropertyImplementation_withClauseOpt(*property, typeSubstitution::null(ctx), nullptr);
  EXPECT_TRUE(variable->isPropertyImplementation(*property));
  messages.flush();
  ASSERT_EQ(messages.collected().size(), 2u);
  EXPECT_EQ(messages.collected()[0].code, 305u);
  EXPECT_EQ(messages.collected()[0].seeAlso, std::vector<syntax::shortCursor>{at(8, 1).where});
}

TEST_F(functorAndFactTest, InitialisationChecksOfSingleObjectFacts) {
  auto* fact = eFactInfo::_new(ctx, at(5, 1), 0, folded(u"s"), u"s", testScope, eTree::noTypeExpression(),
                               predicateMode::pm_procedure, eMemberKind::objectMember);
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* other = eClauseInfo::_new(ctx, at(2, 1));
  useOptions(u"/NOC");
  fact->registerFactInitializationCheck(false, *clause);
  EXPECT_FALSE(fact->needFactInitializationCheckInClause(*clause)) << "fact checking off";
  useOptions(u"");
  fact->registerFactInitializationCheck(false, *clause);
  fact->registerFactInitializationCheck(false, *clause);
  EXPECT_TRUE(fact->needFactInitializationCheckInClause(*clause));
  EXPECT_FALSE(fact->needFactInitializationCheckInClause(*other));
  fact->registerFactInitializationCheck(true, *clause);
  EXPECT_TRUE(fact->needFactInitializationCheckInClause(*other));
}

// With fact checking on, a single object fact checks its arguments held as
// pointers at run time; a pointer-typed fact variable held as data is not
// checked.
TEST_F(functorAndFactTest, RunTimePointerChecksOfSingleObjectFacts) {
  const eTypeExpression* number = real32();  // held by value, no box
  const eTypeExpression* pointer =
      builtInNamed(u"pointer", basicTypes::unifyOperationKind::unifyAs_Unsigned, 4, eTree::typeKind::pointerType);
  auto fact = [&](eMemberKind kind, predicateMode mode) {
    auto* info = eFactInfo::_new(ctx, at(5, 1), 3, folded(u"f"), u"f", testScope,
                                 arrow(eTree::makeList(ctx, {number, string(), pointer}), CallingConvention::cc_zarnik),
                                 mode, kind);
    info->_calculate_Fact(0);
    return info->argument2PointerCheck();
  };
  auto variable = [&](const eTypeExpression* type) {
    auto* info = eFactInfo::_new_factVariable(ctx, at(6, 1), folded(u"v"), u"v", testScope, type, integral(0),
                                              eMemberKind::objectMember);
    info->_calculate_Fact(0);
    return info;
  };
  using numbers = std::vector<uint32_t>;
  EXPECT_EQ(fact(eMemberKind::objectMember, predicateMode::pm_procedure), (numbers{2, 3}));
  EXPECT_EQ(fact(eMemberKind::classMember, predicateMode::pm_procedure), numbers{}) << "a class fact";
  EXPECT_EQ(fact(eMemberKind::objectMember, predicateMode::pm_determ), numbers{}) << "not single";
  eFactInfo* text = variable(string());
  EXPECT_EQ(text->argument2PointerCheck(), numbers{1});
  EXPECT_TRUE(text->gen_IsFactArgumentNeedRunTimePointerCheck(1));
  EXPECT_FALSE(text->gen_IsFactArgumentNeedRunTimePointerCheck(2));
  EXPECT_EQ(variable(pointer)->argument2PointerCheck(), numbers{}) << "a pointer fact variable held as data";
  EXPECT_EQ(variable(number)->argument2PointerCheck(), numbers{});

  useOptions(u"/NOC");
  EXPECT_EQ(fact(eMemberKind::objectMember, predicateMode::pm_procedure), numbers{}) << "fact checking off";
  EXPECT_EQ(variable(string())->argument2PointerCheck(), numbers{});
}

}  // namespace
}  // namespace zrk::compiler::testing
