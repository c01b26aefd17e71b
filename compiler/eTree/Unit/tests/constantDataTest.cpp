// Constant data, one row per kind of term, and the constants that name a
// fact database or that a compile-time conversion changed.
#include <gtest/gtest.h>

#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Unit/constantData.h"
#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {
namespace {

using E = eTerm;

class constantDataTest : public unitTest {
 protected:
  // A term information of the type (none: no type).
  eTermInfo* typed(const eTypeExpression* type = nullptr) {
    auto* info = eTermInfo::_new(ctx, at(5, 1));
    if (type) info->setType(type);
    return info;
  }
  const eTerm* literal(const eLiteral* value, eTermInfo* info = nullptr) {
    return make<E::constant>(ctx, info ? info : typed(), value);
  }
  const eTerm* str(std::u16string_view text, eTermInfo* info = nullptr) {
    return literal(make<eLiteral::string>(ctx, text), info);
  }
  const eTerm* real32Literal() { return literal(make<eLiteral::float_>(ctx, 1.5)); }
  const eTypeExpression* symbol() {
    return builtInNamed(u"symbol", basicTypes::unifyOperationKind::unifyAs_String, 4, eTree::typeKind::symbolType);
  }
  const eTypeExpression* character() {
    return builtInNamed(u"char", basicTypes::unifyOperationKind::unifyAs_Unsigned, 2, eTree::typeKind::characterType);
  }
  // A named term resolved to the member.
  const eTerm* named(const eMemberDeclaration* member) {
    auto* info = eNamedTermInfo::_new(ctx, at(6, 1));
    info->setMemberDeclaration(member);
    return make<E::namedTerm>(ctx, typed(), make<eScopeExprOpt::noScope>(ctx),
                              make<eSelector>(ctx, info, intern(u"x"), u"x"));
  }
  // A named term with candidates only.
  const eTerm* candidates(std::initializer_list<const eMemberDeclaration*> members) {
    auto* info = eNamedTermInfo::_new(ctx, at(6, 1));
    ListBuilder b(ctx.arena());
    for (const eMemberDeclaration* m : members) b.append(make<declSubst>(ctx, m, &none()));
    info->declSubstList(b.list<const declSubst*>());
    return make<E::namedTerm>(ctx, typed(), make<eScopeExprOpt::noScope>(ctx),
                              make<eSelector>(ctx, info, intern(u"x"), u"x"));
  }
  const eMemberDeclaration* functor(std::u16string_view name, int32_t arity = 0) {
    return make<M::functor>(ctx, eFunctorInfo::_new(ctx, at(8, 1), arity, folded(name), name, global, integer()));
  }
  const eMemberDeclaration* constantOf(const eTypeExpression* type, const eTerm* value) {
    return make<M::constant>(ctx, eConstantInfo::_new(ctx, at(8, 1), folded(u"k"), u"k", global, type, value));
  }
  const eTerm* apply(const eTerm* function, std::initializer_list<const eTerm*> arguments) {
    return make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(9, 1)), function, eTree::makeList(ctx, arguments));
  }
  const eTerm* convert(eConversionInfo* info, const eTypeExpression* type, const eTerm* value) {
    return make<E::conversionOperation>(ctx, info, type, value);
  }
  eConversionInfo* unchecked() { return eConversionInfo::_new_UncheckedConvert(ctx, at(9, 1)); }
  const eTerm* var() {
    return make<E::location>(ctx, typed(),
                             make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(9, 1)), intern(u"X"), u"X"));
  }
  const eTerm* factDbType(eMemberKind kind) {
    auto* info = eDomainInfo::_new_FactDB(ctx, at(3, 1), 0, folded(u"db"), u"db", global, eTree::noTypeExpression(), kind);
    return make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(3, 1)),
                                       eTools::mk_typeName(ctx, at(3, 1), make<M::domain>(ctx, info, List<const eTypeVariable*>{})));
  }
};

TEST_F(constantDataTest, EachKindOfTerm) {
  const eMemberDeclaration* classPredicate = predicate(global, u"p", 1);
  const eMemberDeclaration* objectPredicate = predicate(global, u"q", 1, 10, false, eMemberKind::objectMember);
  const eMemberDeclaration* f = functor(u"f", 2);
  const eMemberDeclaration* charConstant = constantOf(character(), literal(make<eLiteral::character>(ctx, u'a')));
  const eMemberDeclaration* stringToVariable = constantOf(string(), var());
  auto* substituted = typed();
  substituted->constantSubstitutionOpt(eConstantInfo::_new(ctx, at(8, 1), folded(u"s"), u"s", global, symbol(),
                                                           eTree::noTerm()));
  auto* reference = make<E::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, integral(1)));
  auto* subroutine = eTermReferenceInfo::_private_new(ctx, integral(1));
  subroutine->isLocalSubroutine(true);
  auto predicateLiteral = [&](const eTerm* object, const eMemberDeclaration* member) {
    return literal(make<eLiteral::predicate>(ctx, object, named(member)->as<E::namedTerm>()->selector));
  };
  struct row {
    const char* name;
    const eTerm* term;
    bool constant;
  };
  for (const row& r : {
           row{"integral literal", integral(1), true},
           row{"float literal", real32Literal(), true},
           row{"string of type string", str(u"s", typed(string())), true},
           row{"string of type symbol", str(u"s", typed(symbol())), false},
           row{"string in symbol context", [&] {
                 auto* info = typed(string());
                 info->setContextType(symbol());
                 return str(u"s", info);
               }(), false},
           row{"string for a symbol constant", str(u"s", substituted), false},
           row{"binary of literals", literal(make<eLiteral::binary>(ctx, eTree::makeList(ctx, {integral(1)}))), true},
           row{"binary with a by-value constant",
               literal(make<eLiteral::binary>(ctx, eTree::makeList(ctx, {named(charConstant)}))), false},
           row{"class predicate literal", predicateLiteral(eTree::noTerm(), classPredicate), true},
           row{"object predicate literal", predicateLiteral(eTree::noTerm(), objectPredicate), false},
           row{"predicate literal with a receiver", predicateLiteral(var(), classPredicate), false},
           row{"class fact database type", factDbType(eMemberKind::classMember), true},
           row{"object fact database type", factDbType(eMemberKind::objectMember), false},
           row{"undeclared type",
               make<E::typeExpressionTerm>(
                   ctx, eBaseInfo::_new(ctx, at(3, 1)),
                   make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(3, 1)),
                                                          make<eScopeExprOpt::noScope>(ctx), intern(u"u"), u"u"))),
               false},
           row{"functor of literals", apply(named(f), {integral(1), str(u"a", typed(string()))}), true},
           row{"functor of a by-value constant", apply(named(f), {named(charConstant), integral(1)}), false},
           row{"functor of a constant, value unseen", apply(named(f), {named(stringToVariable), integral(1)}), true},
           row{"the same constant by its value", named(stringToVariable), false},
           row{"functor of a variable", apply(named(f), {var(), integral(1)}), false},
           row{"class predicate applied", apply(named(classPredicate), {integral(1)}), false},
           row{"named by-value constant", named(charConstant), true},
           row{"named class predicate", named(classPredicate), true},
           row{"named object predicate", named(objectPredicate), false},
           row{"named functor", named(f), true},
           row{"functor as the one candidate", candidates({f}), true},
           row{"two candidates", candidates({f, functor(u"g")}), false},
           row{"named domain", named(domainOf(global, u"d", integer())), true},
           row{"box of a literal", make<E::box>(ctx, typed(), integral(1)), true},
           row{"unchecked integral to integral", convert(unchecked(), integer(), integral(1)), true},
           row{"unchecked twice", convert(unchecked(), integer(), convert(unchecked(), integer(), integral(1))), true},
           row{"unchecked to float", convert(unchecked(), real(), integral(1)), false},
           row{"unchecked to a box", convert(unchecked(), make<T::boxType>(ctx, integer()), integral(1)), false},
           row{"checked", convert(eConversionInfo::_new_Convert(ctx, at(9, 1)), integer(), integral(1)), false},
           row{"try", convert(eConversionInfo::_new_TryConvert(ctx, at(9, 1)), integer(), integral(1)), false},
           row{"unchecked string", convert(unchecked(), integer(), str(u"s", typed(string()))), false},
           row{"erroneous value", make<E::erroneousValue>(ctx, eBaseInfo::_new(ctx, at(9, 1))), true},
           row{"reference", reference, true},
           row{"local subroutine", make<E::termReference>(ctx, subroutine), false},
           row{"variable", var(), false},
           row{"no term", eTree::noTerm(), false},
       }) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(eTools::isConstantData_eTerm(ctx, r.term), r.constant);
  }
  EXPECT_TRUE(eTools::isConstantData_eTerm_list(ctx, {}));
}

TEST_F(constantDataTest, AnUnresolvedPredicateLiteralIsAnInternalError) {
  auto* selector = make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(6, 1)), intern(u"p"), u"p");
  const eTerm* term = literal(make<eLiteral::predicate>(ctx, eTree::noTerm(), selector));
  EXPECT_EQ(text(internalErrorOf([&] { eTools::isConstantData_eTerm(ctx, term); })), "Internal error: MemberDeclaration hasn't been set");
}

TEST_F(constantDataTest, AFactDatabaseConstantIsRecognisedByItsValue) {
  const eMemberDeclaration* made =
      eTools::createNamedFactDatabaseConstant(ctx, at(12, 1), folded(u"Store"), u"Store", global);
  EXPECT_EQ(global.getNonDomain_nd(folded(u"store")), (std::vector<const eMemberDeclaration*>{made}));
  auto* info = made->as<M::constant>()->info;
  EXPECT_TRUE(info->isInternal());
  EXPECT_EQ(info->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(text(eTools::typeExpression2Message(info->type())), "_builtIn::factdb");
  eTypeNameInfo* database = eTools::isFactDbConstant(made);
  ASSERT_NE(database, nullptr);
  auto* value = info->_getValueTerm()->as<E::typeExpressionTerm>()->type->as<T::typeName>();
  EXPECT_EQ(database, value->name->info);
  EXPECT_EQ(value->name->string, u"Store");
  // A qualified name, another value, another member: no.
  auto* qualified = make<E::typeExpressionTerm>(
      ctx, eBaseInfo::_new(ctx, at(3, 1)),
      make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(3, 1)),
                                             make<eScopeExprOpt::scope>(ctx, scopeExpr(u"c")), intern(u"db"), u"db")));
  EXPECT_EQ(eTools::isFactDbConstant(constantOf(integer(), qualified)), nullptr);
  EXPECT_EQ(eTools::isFactDbConstant(constantOf(integer(), integral(1))), nullptr);
  EXPECT_EQ(eTools::isFactDbConstant(predicate(global, u"p", 0)), nullptr);
}

TEST_F(constantDataTest, CompileTimeConversions) {
  auto converted = [&](const eLiteral* value, conversionKind kind, const eTypeExpression* to) {
    auto* info = typed();
    info->convertedValueInfoOpt(convertedValueInfo{kind, to});
    return literal(value, info);
  };
  const eTerm* toReal32 = converted(make<eLiteral::float_>(ctx, 2.5), conversionKind::ck_Unchecked, real32());
  const eTerm* toReal = converted(make<eLiteral::float_>(ctx, 2.5), conversionKind::ck_Checked, real());
  const eTerm* toInteger64 = converted(make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{7, false}),
                                       conversionKind::ck_Unchecked, integer64());
  EXPECT_EQ(eTools::isUncheckedConvertedValue(*toReal32->as<E::constant>()->info), toReal32->as<E::constant>()->info->convertedValueInfoOpt()->type);
  EXPECT_EQ(eTools::isUncheckedConvertedValue(*toReal->as<E::constant>()->info), nullptr);
  EXPECT_EQ(eTools::isUncheckedConvertedValue(*typed()), nullptr);

  EXPECT_TRUE(eTools::isCalculatedConversion2real32(real32(), real32(), toReal32));
  EXPECT_TRUE(eTools::isCalculatedConversion2real32(real32(), real32(), eTools::mk_termReference(ctx, toReal32)));
  EXPECT_FALSE(eTools::isCalculatedConversion2real32(real(), real32(), toReal32));
  EXPECT_FALSE(eTools::isCalculatedConversion2real32(real32(), real32(), toReal));
  EXPECT_FALSE(eTools::isCalculatedConversion2real32(real32(), real32(), real32Literal()));

  auto properties = eTools::isCalculatedNumericConversion(toInteger64);
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->integral()->bitSize, 64u);
  EXPECT_TRUE(eTools::isCalculatedNumericConversion(toReal));
  EXPECT_FALSE(eTools::isCalculatedNumericConversion(integral(3)));
  EXPECT_FALSE(eTools::isCalculatedNumericConversion(
      converted(make<eLiteral::string>(ctx, u"s"), conversionKind::ck_Unchecked, integer64())));
}

TEST_F(constantDataTest, AnEnumerantsValueThroughItsName) {
  const eMemberDeclaration* red = functor(u"red");
  const eMemberDeclaration* pair = functor(u"pair", 2);
  auto* colours = eDomainInfo::_new_compound(ctx, at(3, 1), 0, folded(u"colour"), u"colour", global,
                                             make<T::compoundType>(ctx, eTree::makeList(ctx, {red, functor(u"green")}), eTree::noTerm()), 2);
  red->as<M::functor>()->info->setDomain(*colours);
  ASSERT_TRUE(colours->isEnumeric());
  auto value = eTools::tryGetEnumericOrEnumerantTermValue(named(red));
  ASSERT_TRUE(value);
  EXPECT_EQ(value, red->as<M::functor>()->info->_tryGetEnumericOrEnumerantTermValue());
  EXPECT_EQ(eTools::tryGetEnumericOrEnumerantTermValue(apply(named(red), {})), value);
  EXPECT_FALSE(eTools::tryGetEnumericOrEnumerantTermValue(apply(named(pair), {integral(1), integral(2)})));
  EXPECT_FALSE(eTools::tryGetEnumericOrEnumerantTermValue(candidates({red})));
  EXPECT_FALSE(eTools::tryGetEnumericOrEnumerantTermValue(integral(1)));
}

}  // namespace
}  // namespace zrk::compiler::testing
