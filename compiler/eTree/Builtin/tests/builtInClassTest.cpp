// The built-in class on both targets: its constants, domains, predicates
// and operators, the arithmetic look-up (answered from the current build),
// the embedded scopes and their queries, inline domains, and the golden
// dump of every member in insertion order.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "compiler/eTree/Builtin/tests/builtInFixture.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler::testing {
namespace {

class builtInClass : public builtInTest {
 protected:
  eScope& build() { return builder->mk_BuiltinClassDeclaration(); }
  const M* one(const eScope& scope, std::u16string_view key, int32_t arity = -1) {
    auto found = named(scope, key, arity);
    EXPECT_EQ(found.size(), 1u) << text(std::u16string(key));
    return found.empty() ? nullptr : found.front();
  }
  std::u16string typeOf(const M* member) { return eTools::typeExpression2Message(memberInfo(member).type()); }
  std::u16string valueOf(const eScope& scope, std::u16string_view key) {
    return eTools::term2Message(one(scope, key)->as<M::constant>()->info->_getValueTerm());
  }
  const eTypeAttributes* attributesOf(const M* domain) {
    return memberInfo(domain).type()->as<T::builtInType>()->attributes;
  }
  List<const eTypeExpression*> argumentsOf(const M* member) {
    return memberInfo(member).type()->as<T::arrowType>()->arguments->list();
  }
  const eTypeExpression* typeNamed(std::u16string_view key) {
    auto* name = make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)), make<eScopeExprOpt::noScope>(ctx),
                                 intern(key), key);
    return make<T::typeName>(ctx, name);
  }
};

TEST_P(builtInClass, ConstantsFollowTheTarget) {
  eScope& scope = build();
  EXPECT_EQ(valueOf(scope, u"platform_bits"), x64() ? u"64" : u"32");
  EXPECT_EQ(valueOf(scope, u"platform_name"), x64() ? u"\"Windows 64bits\"" : u"\"Windows 32bits\"");
  EXPECT_EQ(valueOf(scope, u"compiler_version"), u"7500");
  EXPECT_EQ(valueOf(scope, u"maxfloatdigits"), u"16");
  EXPECT_EQ(memberInfo(one(scope, u"maxfloatdigits")).originalName(), u"maxFloatDigits");
  EXPECT_EQ(memberInfo(one(scope, u"nullhandle")).originalName(), u"nullHandle");
  EXPECT_EQ(memberInfo(one(scope, u"compiler_builddate")).originalName(), u"compiler_buildDate");
  // The internal constants are the native zero and minus one; null and the
  // handles are those seen as a pointer or handle, so their width is the
  // native integer's.
  EXPECT_TRUE(memberInfo(one(scope, u"$zero")).isInternal());
  EXPECT_TRUE(memberInfo(one(scope, u"$negative_one")).isInternal());
  EXPECT_FALSE(memberInfo(one(scope, u"null")).isInternal());
  EXPECT_EQ(valueOf(scope, u"$negative_one"), u"-1");
  EXPECT_EQ(typeOf(one(scope, u"$negative_one")), u"integerNative");
  EXPECT_EQ(valueOf(scope, u"invalidhandle"), u"uncheckedconvert(handle,$negative_one)");
  EXPECT_EQ(valueOf(scope, u"nullhandle"), u"uncheckedconvert(handle,$zero)");
  const auto& native = std::get<eDomainInfo::integralProperties>(
      builder->integerNativeDeclaration()->as<M::domain>()->info->_getNumericProperties());
  EXPECT_EQ(native.bitSize, x64() ? 64u : 32u);
  EXPECT_EQ(named(scope, u"invalidhandle").size(), 1u);
}

TEST_P(builtInClass, DateAndTimeComeFromOneReadingAcrossMidnight) {
  // Each reading moves the clock by two seconds: a second reading would
  // give the next day's date.
  builder->setClock([this] {
    platform::CalendarTime now = clockReadings++ == 0 ? platform::CalendarTime{2026, 12, 31, 23, 59, 59}
                                                      : platform::CalendarTime{2027, 1, 1, 0, 0, 1};
    return now;
  });
  eScope& scope = build();
  EXPECT_EQ(clockReadings, 1);
  EXPECT_EQ(valueOf(scope, u"compilation_date"), u"\"2026-12-31\"");
  EXPECT_EQ(valueOf(scope, u"compilation_time"), u"\"23:59:59\"");
  builder->setClock([] { return platform::CalendarTime{2027, 3, 4, 5, 6, 7}; });
  eScope& next = build();
  EXPECT_EQ(valueOf(next, u"compilation_date"), u"\"2027-03-04\"");
  EXPECT_EQ(valueOf(next, u"compilation_time"), u"\"05:06:07\"");
}

TEST_P(builtInClass, AddressSizedDomainsFollowTheTarget) {
  eScope& scope = build();
  uint32_t a = x64() ? 8 : 4;
  struct row {
    std::u16string_view key;
    uint32_t memory, stack;
  };
  for (const row& r : {row{u"string", a, a}, row{u"symbol", a, a}, row{u"binary", a, a}, row{u"pointer", a, a},
                       row{u"handle", a, a}, row{u"...", a, a}, row{u"any", 2 * a, a}, row{u"factdb", 2 * a, a},
                       row{u"char", 2, 2}}) {
    const eTypeAttributes* attributes = attributesOf(one(scope, r.key));
    EXPECT_EQ(attributes->sizeInMemory, r.memory) << text(std::u16string(r.key));
    EXPECT_EQ(attributes->sizeOnStack, r.stack) << text(std::u16string(r.key));
  }
  // Only symbol names a related type: string.
  EXPECT_EQ(attributesOf(one(scope, u"symbol"))->base->as<T::typeName>()->name->info->domainInfo(),
            builder->stringDeclaration()->as<M::domain>()->info);
  EXPECT_EQ(attributesOf(one(scope, u"string"))->base, eTree::noTypeExpression());
}

TEST_P(builtInClass, CompoundDomainsListTheirFunctorsInOrder) {
  eScope& scope = build();
  auto functorsOf = [&](const M* domain) {
    std::vector<std::u16string> names;
    for (const M* functor : memberInfo(domain).type()->as<T::compoundType>()->functors)
      names.emplace_back(memberInfo(functor).originalName());
    return names;
  };
  using names = std::vector<std::u16string>;
  EXPECT_EQ(functorsOf(builder->booleanDeclaration()), (names{u"false", u"true"}));
  EXPECT_EQ(functorsOf(builder->compareResultDeclaration()), (names{u"less", u"equal", u"greater"}));
  // The list's compound type lists "|" first; the class received "[]" first.
  EXPECT_EQ(functorsOf(builder->listDeclaration()), (names{u"|", u"[]"}));
  auto position = [&](const M* member) {
    return std::find(scope.addedMembers.begin(), scope.addedMembers.end(), member) - scope.addedMembers.begin();
  };
  EXPECT_LT(position(builder->nilFunctorDeclaration()), position(one(scope, u"|")));
  EXPECT_EQ(ctx.listDeclaration(), builder->listDeclaration());
  const eDomainInfo* factDb = one(scope, u"factdb$")->as<M::domain>()->info;
  EXPECT_TRUE(factDb->isCompileTimeType());
  // Basic are the members of the built-in class that are no compound domain.
  EXPECT_FALSE(B::isBasicBuiltin(memberInfo(builder->booleanDeclaration())));
  EXPECT_TRUE(B::isBasicBuiltin(memberInfo(one(scope, u"true"))));
  EXPECT_TRUE(B::isBasicBuiltin(memberInfo(builder->integerDeclaration())));
  EXPECT_FALSE(B::isBasicBuiltin(*newInfo<eConstantInfo>(at(1, 1), u"c")));
}

TEST_P(builtInClass, InlineDomainsAreMadeOncePerScope) {
  eScope& scope = build();
  const M* one1 = builder->_findOrCreate_inlineDomain(testScope, std::nullopt);
  EXPECT_EQ(one1, builder->_findOrCreate_inlineDomain(testScope, 1));
  // The functor and the domain share the name; the domain comes second.
  EXPECT_EQ(named(scope, u"$inline_1").back(), one1);
  size_t before = testScope.addedMembers.size();
  const M* three = builder->_findOrCreate_inlineDomain(testScope, 3);
  EXPECT_EQ(testScope.addedMembers.size(), before + 2);  // the functor, then the domain
  EXPECT_EQ(builder->_findOrCreate_inlineDomain(testScope, 3), three);
  EXPECT_EQ(testScope.addedMembers.size(), before + 2);
  eScope other = scopeNamed(u"other");
  EXPECT_NE(builder->_findOrCreate_inlineDomain(other, 3), three);
  const M* functor = named(testScope, u"$inline_3").front();
  EXPECT_TRUE(memberInfo(functor).browse_isOverloadedOrInternalName());
  EXPECT_EQ(three->as<M::domain>()->parameters.size(), 1u);
}

TEST_P(builtInClass, PredicatesAreFiledAsDeclared) {
  eScope& scope = build();
  auto toTerm = named(scope, u"toterm", 1);
  ASSERT_EQ(toTerm.size(), 3u);
  std::vector<std::u16string> arguments;
  for (const M* member : toTerm) arguments.push_back(eTools::typeExpression2Message(argumentsOf(member).front()));
  EXPECT_EQ(arguments, (std::vector<std::u16string>{u"string", u"binary", u"any"}));
  EXPECT_EQ(named(scope, u"trytoterm", 1).size(), 3u);
  // The unification predicates count their type library as an argument.
  for (std::u16string_view key : {u"unify$", u"must_unify$"}) {
    EXPECT_EQ(named(scope, key, 3).size(), 1u);
    EXPECT_EQ(named(scope, key, 2).size(), 0u);
    EXPECT_EQ(named(scope, key).size(), 1u);
  }
  EXPECT_EQ(named(scope, u"in").size(), 0u);
  const M* in = one(scope, u"in$", 2);
  EXPECT_EQ(memberInfo(in).originalName(), u"in");
  EXPECT_FALSE(in->as<M::predicate>()->info->speciallyHandledPredicateOpt());
  EXPECT_FALSE(in->as<M::predicate>()->info->_tryGetLinkName());
  auto in2 = argumentsOf(in);
  EXPECT_NE(in2.front()->as<T::typeVariable>()->variable, in2.back()->as<T::typeVariable>()->variable);
  // Each handle argument is a type name value of its own; fromEllipsis
  // takes an ellipsis.
  auto handles = argumentsOf(one(scope, u"_enter_guarded_monitor"));
  EXPECT_NE(handles.front(), handles.back());
  EXPECT_TRUE(memberInfo(one(scope, u"fromellipsis")).type()->as<T::arrowType>()->ellipsis->as<eEllipsisType::ellipsis>());
  // isMember$ shares one element variable between the element and the list.
  auto isMember = argumentsOf(one(scope, u"ismember$"));
  EXPECT_EQ(isMember.back()->as<T::typeApplication>()->arguments.front(), isMember.front());
  // retract is the only nondeterministic fact operation.
  EXPECT_EQ(arrowOf(one(scope, u"retract"))->_getMode(), predicateMode::pm_nondeterm);
  EXPECT_EQ(arrowOf(one(scope, u"iserroneous"))->_getMode(), predicateMode::pm_determ);
  EXPECT_EQ(eTools::typeExpression2Message(argumentsOf(one(scope, u"retractfactdb")).front()), u"factdb");
}

TEST_P(builtInClass, OperatorsFollowTheOperationTable) {
  eScope& scope = build();
  std::vector<const M*> operators;
  for (const M* member : scope.addedMembers)
    if (const auto* predicate = member->as<M::predicate>())
      if (predicate->info->speciallyHandledPredicateOpt() && !predicate->info->_tryGetLinkName())
        operators.push_back(member);
  ASSERT_EQ(operators.size(), 210u);
  EXPECT_EQ(memberInfo(operators.front()).name().text(), u"<");
  EXPECT_EQ(typeOf(operators.front()), u"(integer, integer) determ (i,i)");
  EXPECT_EQ(memberInfo(operators.back()).name().text(), u"sizeofdomain");
  for (std::u16string_view comparison : {u"<", u"<=", u">", u">=", u"<>", u"><"})
    EXPECT_EQ(named(scope, comparison, 2).size(), 15u);
  EXPECT_EQ(builder->operatorDeclarations().size(), 52u);
  for (const M* op : operators) EXPECT_EQ(arrowOf(op)->_getCallingConvention(), CallingConvention::cc_inline);
}

TEST_P(builtInClass, ArithmeticOperatorsAreTheHomogeneousOverloads) {
  build();
  auto find = [&](std::u16string_view op, int32_t arity, const eTypeExpression* type) {
    return builder->tryGetValidArithmeticOperator(intern(op), arity, type);
  };
  const M* plus = find(u"+", 2, typeNamed(u"integer"));
  ASSERT_TRUE(plus);
  EXPECT_EQ(typeOf(plus), u"(integer, integer) -> integer procedure (i,i)");
  const M* minus = find(u"-", 2, typeNamed(u"unsigned"));
  ASSERT_TRUE(minus);
  EXPECT_EQ(eTools::typeExpression2Message(memberInfo(minus).type()->as<T::arrowType>()->result), u"unsigned");
  EXPECT_FALSE(find(u"<", 2, typeNamed(u"integer")));
  EXPECT_FALSE(find(u"sizeof", 1, typeNamed(u"integer")));
  EXPECT_FALSE(find(u"-", 1, typeNamed(u"unsigned")));
  EXPECT_TRUE(find(u"-", 1, typeNamed(u"integernative")));
  EXPECT_TRUE(find(u"+", 1, typeNamed(u"integernative")));
  EXPECT_FALSE(find(u"+", 2, eTree::noTypeExpression()));
}

// A later main file whose first built-in class was dropped gets the
// operators of the class it builds, not those of the dropped one.
TEST_P(builtInClass, ArithmeticOperatorsAnswerFromTheCurrentBuild) {
  eScope& first = build();
  const M* firstPlus = builder->tryGetValidArithmeticOperator(intern(u"+"), 2, typeNamed(u"integer"));
  eScope& second = build();
  const M* secondPlus = builder->tryGetValidArithmeticOperator(intern(u"+"), 2, typeNamed(u"integer"));
  ASSERT_TRUE(firstPlus && secondPlus);
  EXPECT_NE(firstPlus, secondPlus);
  EXPECT_EQ(&memberInfo(firstPlus).ownScope(), &first);
  EXPECT_EQ(&memberInfo(secondPlus).ownScope(), &second);
  EXPECT_EQ(builder->operatorDeclarations().size(), 52u);
  EXPECT_EQ(&memberInfo(builder->booleanDeclaration()).ownScope(), &second);
}

TEST_P(builtInClass, EmbeddedScopesAndTheirQueries) {
  EXPECT_TRUE(runTimeErrorOf([&] { builder->getObjectInterface(); }));
  eScope& object = builder->mk_ObjectInterfaceDefinition();
  EXPECT_EQ(static_cast<eScope*>(&builder->mk_ObjectInterfaceDefinition()), &object);
  EXPECT_EQ(static_cast<eScope*>(&builder->getObjectInterface()), &object);
  EXPECT_TRUE(B::isPredefinedObjectInterface(object));
  eScope& declaration = build();
  auto implementation = builder->mk_BuiltinClassImplementation();
  eScope& global = builder->mk_GlobalClassDeclaration();
  EXPECT_TRUE(B::isBuiltInClassDeclaration(declaration));
  EXPECT_FALSE(B::isBuiltInClassDeclaration(implementation.scope));
  EXPECT_FALSE(B::isBuiltInClassDeclaration(global));
  EXPECT_TRUE(B::isGlobalClassDeclaration(global));
  for (const eScope* scope : {&declaration, static_cast<eScope*>(&implementation.scope), &global})
    EXPECT_TRUE(B::isEmbeddedScope(*scope));
  EXPECT_FALSE(B::isEmbeddedScope(object));
  EXPECT_TRUE(B::isEmbeddedScopeOrPredefinedObjectInterface(object));
  EXPECT_FALSE(B::isEmbeddedScopeOrPredefinedObjectInterface(testScope));
  ASSERT_EQ(implementation.resolutions.size(), 23u);
  const auto* third = (*std::next(implementation.resolutions.begin(), 2))->as<eResolution::externalPredicateResolution>();
  EXPECT_EQ(third->predicate->symbol.text(), u"errorexit");
  EXPECT_EQ(third->predicate->string, u"errorexit");
  EXPECT_TRUE(B::isBuiltinDomainName(intern(u"compareresult")));
  EXPECT_TRUE(B::isBuiltinDomainName(intern(u"$byte")));
  for (std::u16string_view name : {u"compareResult", u"integernative", u"..."})
    EXPECT_FALSE(B::isBuiltinDomainName(intern(name)));
  auto root = builder->rootNamespace();
  EXPECT_EQ(builder->rootNamespace().begin(), root.begin());
  ASSERT_EQ(root.size(), 1u);
  EXPECT_EQ(root.front()->string, u"\\");
}

TEST_P(builtInClass, UnificationAndEmptyTypeLibraryTerms) {
  eScope& scope = build();
  for (bool must : {false, true}) {
    const eTerm* term = builder->mk_unifyPredicate(*eUnifyTermInfo::_new(ctx, at(3, 1), must));
    const auto* name = term->as<eTerm::namedTerm>();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->selector->string, must ? u"must_unify$" : u"unify$");
    EXPECT_EQ(name->selector->info->_getMemberDeclaration(), one(scope, must ? u"must_unify$" : u"unify$"));
  }
  const eTerm* value = builder->getBuiltinValue_emptyTypeLib(at(4, 1));
  const auto* typeLib = value->as<eTerm::typeLib>();
  ASSERT_TRUE(typeLib);
  EXPECT_EQ(typeLib->arguments.size(), 0u);
  EXPECT_EQ(typeLib->type->info->domainInfo(), builder->getBuiltinDomain_emptyTypeLib()->as<M::domain>()->info);
}

TEST_P(builtInClass, GoldenDump) {
  builder->mk_BuiltinClassDeclaration();
  eScope& scope = build();
  std::u16string dumped = dump(scope);
  // The compiler's own build time is no part of the golden text.
  std::u16string stamp = state.options().compilerBuildDateAndTime();
  auto at = dumped.find(u"\"" + stamp + u"\"");
  ASSERT_NE(at, std::u16string::npos);
  dumped.replace(at, stamp.size() + 2, u"\"<compiler build date>\"");
  std::string golden = x64() ? "builtInClass_x64.txt" : "builtInClass_x86.txt";
  std::ifstream file(zrk::platform::testing::sourcePath("compiler/eTree/Builtin/tests/golden/" + golden));
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(text(dumped), expected.str()) << golden;
  // ZRK_WRITE_GOLDEN=1 writes the dump as the new golden text to review.
  if (std::getenv("ZRK_WRITE_GOLDEN"))
    std::ofstream(zrk::platform::testing::sourcePath("compiler/eTree/Builtin/tests/golden/" + golden)) << text(dumped);
}

ZRK_BOTH_TARGETS(builtInClass);

}  // namespace
}  // namespace zrk::compiler::testing
