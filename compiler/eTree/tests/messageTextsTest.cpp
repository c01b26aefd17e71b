// The texts of terms, literals, locations, cursors, types, scopes, names,
// flows, members and clauses in messages, as golden strings.
#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/programPointTerm.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/tests/termBuilders.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

class messageTextsTest : public termBuilders {
 protected:
  const eNamespaceName* ns(std::u16string_view text) {
    return make<eNamespaceName>(ctx, at(1, 1), folded(text), text);
  }
  const eLiteral* literal(const eTerm* constant) { return constant->as<E::constant>()->literal; }
  const eTerm* constantOf(const eLiteral* l) { return make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 1)), l); }
  const eTerm* integral(int64_t value, bool isSigned) {
    return constantOf(make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{static_cast<uint64_t>(value), isSigned}));
  }
  const eMemberDeclaration* predicate(std::u16string_view n, int32_t arity, const eTypeExpression* type,
                                      eScope& scope) {
    return make<eMemberDeclaration::predicate>(
        ctx, ePredicateInfo::_new(ctx, at(1, 1), arity, folded(n), n, scope, type, eMemberKind::classMember));
  }
  eScope classC = scopeNamed(u"c");
  eScope global = scopeNamed(u"_global");
  eScope builtin = scopeNamed(u"_builtin");
};

TEST_F(messageTextsTest, Terms) {
  const eTerm* A = var(u"A");
  const eTerm* B = var(u"B");
  const eTerm* X = var(u"X");
  const eTerm* one = integral(1, true);
  auto* scope = make<eScopeExprOpt::scope>(
      ctx, make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), list({ns(u"a"), ns(u"b")}), folded(u"list"), u"list",
                            list({typeNamed(u"x"), typeNamed(u"y")})));
  auto* reference = make<E::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, call(u"p", {X})));
  auto* anonymous = make<E::anonymousPredicateTerm>(ctx, eAnonymousPredicateTermInfo::_new(ctx, at(2, 1), u"ap"),
                                                     std::optional(list({X, var(u"Y")})), X, call(u"p", {var(u"Y")}));
  auto* bare = make<E::anonymousPredicateTerm>(ctx, eAnonymousPredicateTermInfo::_new(ctx, at(2, 1), u"ap"),
                                                std::nullopt, eTree::noTerm(), eTree::noTerm());
  auto* conversion = make<E::conversionOperation>(ctx, eConversionInfo::_new_TryConvert(ctx, at(1, 1)),
                                                  typeNamed(u"t"), X);
  auto* fact = make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), call(u"f", {X}),
                                      make<eFactLocation::noLocation>(ctx), succeed(), eFactOperationKind::assertionZ);
  auto* bind = make<E::bind>(ctx, eBaseInfo::_new(ctx, at(1, 1)), variableAt(u"X"), one);
  auto* component = make<eLocation::functorComponent>(ctx, eVariableInfo::_new(ctx, at(1, 1)), variableAt(u"X"),
                                                      functor(u"f"), 2u);
  const std::pair<const eTerm*, const char*> cases[] = {
      {unify(A, B, true), "A == B"},
      {unify(A, B), "A = B"},
      {bind, "X==1"},
      {conj(name(u"p"), call(u"q", {X})), "p, q(X)"},
      {disj(name(u"p"), call(u"q", {X})), "p; q(X)"},
      {call(u"p", {}), "p"},
      {call(u"p", {X, one}), "p(X, 1)"},
      {make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(1, 1)), scope, selector(u"nil")), "a\\b\\list{x,y}::nil"},
      {cons(one, cons(integral(2, true), var(u"T"))), "[1,2|T]"},
      {cons(one, cons(integral(2, true), nil())), "[1,2]"},
      {nil(), "[]"},
      {call(u"in$", {A, B}), "A in B"},
      {ifThenElse(A, B, X), "ifThenElseTerm"},
      {make<E::cutScope>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), A), "!"},
      {make<E::notTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), A), "not"},
      {reference, "p(X)"},
      {anonymous, "{ (X, Y) = X :- p(Y) }"},
      {bare, "{  }"},
      {conversion, "tryconvert(t,X)"},
      {fact, "assertionZ"},
      {make<E::location>(ctx, eTermInfo::_new(ctx, at(1, 1)), component), "X.f#2"},
      {make<E::location>(ctx, eTermInfo::_new(ctx, at(1, 1)), make<eLocation::resultLocation>(ctx, eVariableInfo::_new(ctx, at(1, 1)))), "@@"},
      {make<E::location>(ctx, eTermInfo::_new(ctx, at(1, 1)), make<eLocation::argument>(ctx, eVariableInfo::_new(ctx, at(1, 1)), 3)), "@3"},
      {str(u"a\"b"), "\"a\"b\""},
      {constantOf(make<eLiteral::character>(ctx, u'\'')), "'''"},
      {integral(-5, true), "-5"},
      {integral(-1, false), "18446744073709551615"},
      {constantOf(make<eLiteral::float_>(ctx, 1.5)), "1.5"},
      {constantOf(make<eLiteral::binary>(ctx, list({one, integral(2, true)}))), "$[1, 2]"},
      {constantOf(make<eLiteral::binary>(ctx, List<const eTerm*>())), "$[]"},
      {constantOf(make<eLiteral::predicate>(ctx, X, selector(u"p"))), "p"},
      {eTree::noTerm(), ""},
  };
  for (auto [term, expected] : cases) EXPECT_EQ(text(term2Message(term)), expected);
}

TEST_F(messageTextsTest, Cursors) {
  const syntax::inputSourceFile* f = files.create(u"f", u"f");
  syntax::cursor c{{f, syntax::packCursor(12, 5), syntax::packCursor(12, 9)}, {}, {}};
  EXPECT_EQ(text(cursor2Message(c)), "f(12,5)");
  EXPECT_EQ(text(cursor2Message(syntax::cursor{basicTypes::predefinedShortCursor, {}, {}})), "");
}

TEST_F(messageTextsTest, TypesScopesAndNames) {
  auto* root = mk_RootNamespaceName(ctx, at(1, 1));
  EXPECT_EQ(text(namespace2Message(list({ns(u"a"), ns(u"b")}))), "a\\b\\");
  EXPECT_EQ(text(namespace2Message(list({root, ns(u"a")}))), "a\\");
  EXPECT_EQ(text(namespace2Message({})), "");
  EXPECT_EQ(text(namespace2Message2(list({ns(u"a"), ns(u"b")}))), "a\\b");
  EXPECT_EQ(text(namespace2Message2(list({ns(u"a")}))), "a");
  EXPECT_EQ(text(namespace2Message2({})), "");
  auto* generic = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), list({ns(u"a"), ns(u"b")}), folded(u"list"),
                                   u"list", list({typeNamed(u"x"), typeNamed(u"y")}));
  auto* plain = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), List<const eNamespaceName*>(), folded(u"s"),
                                 u"s", List<const eTypeExpression*>());
  EXPECT_EQ(text(scopeExpr2Message(generic)), "a\\b\\list{x,y}");
  EXPECT_EQ(text(scopeExpr2Message(plain)), "s");
  EXPECT_EQ(text(scopeExpr2NameArity(generic)), "a\\b\\list/2");
  EXPECT_EQ(text(scope2NameArity2(list({ns(u"n")}), u"c", 0)), "n\\c");
  EXPECT_EQ(text(typeExpressionList2Message({})), "");
  EXPECT_EQ(text(typeVariableList2Message(list({typeVariable(u"A"), typeVariable(u"B")}))), "{A,B}");
  EXPECT_EQ(text(qualifyName(global, u"p")), "p");
  EXPECT_EQ(text(qualifyName(builtin, u"p")), "p");
  EXPECT_EQ(text(qualifyName(classC, u"p")), "c::p");
  EXPECT_EQ(text(callingConvention2Message(*eArrowTypeInfo::_new_instance(ctx, at(1, 1)))), "UNKNOWN");
  auto* api = eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, CallingConvention::cc_stdcall, 0, true);
  EXPECT_EQ(text(callingConvention2Message(*api)), "apicall");
}

TEST_F(messageTextsTest, Flows) {
  const std::pair<const eFlow*, const char*> cases[] = {
      {in(), "i"},
      {out(), "o"},
      {compound(u"f", {in(), out()}), "f(i,o)"},
      {compound(u"f", {}), "f()"},
      {compound(u"|", {out(), out()}), "[o|o]"},
      {compound(u"|", {in(), out()}), "[i|o]"},
      {compound(u"|", {out(), compound(u"|", {out(), compound(u"[]", {})})}), "[o,o]"},
      {compound(u"|", {out(), compound(u"|", {out(), out()})}), "[o,o|o]"},
      {compound(u"|", {out(), in()}), "[o]"},
      {compound(u"|", {compound(u"f", {out()}), in()}), "[f(o)|i]"},
      {compound(u"[]", {}), "[]"},
  };
  for (auto [flow, expected] : cases) EXPECT_EQ(text(flow2Message(flow)), expected);
  const std::pair<const eFlowPattern*, const char*> patterns[] = {
      {make<eFlowPattern::flowPatternWithEllipsis>(ctx, List<const eFlow*>()), "(...)"},
      {make<eFlowPattern::flowPatternWithEllipsis>(ctx, list({in(), out()})), "(i,o, ...)"},
      {flows({}), "()"},
      {make<eFlowPattern::allIn>(ctx, at(1, 1)), ""},
      {make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(1, 1))), "anyflow"},
  };
  for (auto [pattern, expected] : patterns) EXPECT_EQ(text(flowPattern2Message(pattern)), expected);
  EXPECT_EQ(text(flowPattern2Message_reduce(ctx, flows({compound(u"f", {in(), in()}), out()}))), "(i,o)");
  EXPECT_EQ(text(flowPattern2Message_reduce(ctx, flows({compound(u"[]", {})}))), "(i)");
  EXPECT_EQ(text(flowPattern2Message_reduce(ctx, flows({compound(u"f", {compound(u"g", {in()}), out()})}))), "(f(i,o))");
}

TEST_F(messageTextsTest, MembersPredicatesAndClauses) {
  auto* integerType = typeNamed(u"integer");
  auto* p = predicate(u"p", 2, arrow({integerType, integerType}), classC);
  auto* f = predicate(u"f", 1, arrow({integerType}, integerType), classC);
  auto* e = predicate(u"e", 1, arrow({integerType}, integerType, nullptr, true), classC);
  auto* unknownArity = predicate(u"p", -1, arrow({}), classC);
  auto* plus = predicate(u"+", 2, arrow({integerType, integerType}, integerType), builtin);
  auto* flowed = predicate(u"p", 2, arrow({integerType, integerType}, eTree::noTypeExpression(), flows({in(), out()})),
                           classC);
  auto* emptyFlow = predicate(u"p", 0, arrow({}, eTree::noTypeExpression(), flows({})), classC);
  auto* allIn = predicate(u"p", 0, arrow({}), classC);
  EXPECT_EQ(text(member2Message(p)), "c::p/2");
  // A class c in the namespace n: its message text is n\c.
  eScope inNamespace = scopeNamed(u"n\\c");
  EXPECT_EQ(text(member2Message(predicate(u"p", 2, arrow({integerType, integerType}), inNamespace))), "n\\c::p/2");
  EXPECT_EQ(text(member2Message(f)), "c::f/1->");
  EXPECT_EQ(text(member2Message(e)), "c::e/1...->");
  EXPECT_EQ(text(member2Message(unknownArity)), "c::p/");
  EXPECT_EQ(text(member2Message(plus)), "+");
  EXPECT_EQ(text(memberWithFlow2Message(plus)), "+");
  EXPECT_EQ(text(memberWithFlow2Message(flowed)), "c::p/2 (i,o)");
  EXPECT_EQ(text(memberWithFlow2Message(emptyFlow)), "c::p/0");
  EXPECT_EQ(text(memberWithFlow2Message(allIn)), "c::p/0 ");
  EXPECT_EQ(text(localMember2Message(p)), "p/2");

  auto* readOnly = ePropertyInfo::_new(ctx, at(1, 1), folded(u"x"), u"x", classC, integerType, out(),
                                       eMemberKind::objectMember);
  auto* writable = ePropertyInfo::_new(ctx, at(1, 1), folded(u"y"), u"y", classC, integerType, in(),
                                       eMemberKind::objectMember);
  EXPECT_EQ(text(property2Message(*readOnly)), "c::x (o)");
  EXPECT_EQ(text(property2Message(*writable)), "c::y (i)");
  EXPECT_EQ(text(property2Message_withOptionalScope(nullptr, *readOnly)), "c::x");
  auto selected = getNotObjectSelectableMesssage(make<eMemberDeclaration::property>(ctx, readOnly), u"x");
  EXPECT_EQ(selected.kind, MessageKind::undeclaredWritableProperty);

  auto* variable = eFactInfo::_new_factVariable(ctx, at(1, 1), folded(u"v"), u"v", classC, integerType, eTree::noTerm(),
                                                eMemberKind::classMember);
  EXPECT_EQ(text(member2Message(make<eMemberDeclaration::factVariable>(ctx, variable))), "c::v/0");
  EXPECT_EQ(text(fact2Message(*variable)), "c::v/0");

  auto* d = eDomainInfo::_new(ctx, at(1, 1), 2, folded(u"d"), u"d", classC, integerType);
  auto* generic = make<eMemberDeclaration::domain>(ctx, d, list({typeVariable(u"A"), typeVariable(u"B")}));
  EXPECT_EQ(text(domainWithPossibleTypeParameters2Message(generic->as<eMemberDeclaration::domain>())), "c::d{A,B}");

  auto* clause = make<eClause>(ctx, eClauseInfo::_new(ctx, at(1, 1)),
                               make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(u"q"), u"q"),
                               list({var(u"X"), var(u"Y")}), var(u"Z"), succeed());
  EXPECT_EQ(text(clause2Message(clause)), "q/2->");
  EXPECT_EQ(text(clauseFamily2Message({})), "!!! empty clause family");

  auto* resolution = make<ePredicateResolution>(
      ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(u"p"), u"p",
      make<ePredicateResolutionProperties::predicateResolutionProperties>(
          ctx, basicTypes::predicateOrFunction::functionKind, 2, eEllipsis::ellipsis));
  EXPECT_EQ(text(predicateResolution2Message(resolution)), "p/2->...");

  auto* k = eConstantInfo::_new(ctx, at(1, 1), folded(u"k"), u"k", global, integerType, eTree::noTerm());
  EXPECT_EQ(text(memberInfo2message(*k)), "_global::k/0");
  EXPECT_EQ(memberVariant2message(make<eMemberDeclaration::factVariable>(ctx, variable)), u"fact variable");
}

TEST_F(messageTextsTest, CallingConventionsAndNames) {
  auto apicall = tryString2knownCallingConvention(u"apicall");
  ASSERT_TRUE(apicall);
  EXPECT_EQ(apicall->convention, CallingConvention::cc_stdcall);
  EXPECT_TRUE(apicall->isAPI);
  auto stdcall = tryString2knownCallingConvention(u"stdcall");
  ASSERT_TRUE(stdcall);
  EXPECT_EQ(stdcall->convention, CallingConvention::cc_stdcall);
  EXPECT_FALSE(stdcall->isAPI);
  for (std::u16string_view unknown : {u"StdCall", u"fastcall", u""}) EXPECT_FALSE(tryString2knownCallingConvention(unknown));
  EXPECT_EQ(callingConvention2string(CallingConvention::cc_stdcall, true), u"apicall");
  EXPECT_EQ(callingConvention2string(CallingConvention::cc_stdcall, false), u"stdcall");
  EXPECT_EQ(callingConvention2string(CallingConvention::cc_c, true), u"c");
  EXPECT_EQ(callingConvention2string(CallingConvention::cc_inline, false), u"INNER");

  auto* root = mk_RootNamespaceName(ctx, at(1, 1));
  EXPECT_EQ(text(namespace2DeclarationName(list({ns(u"A"), ns(u"b")}))), "a\\b\\");
  EXPECT_EQ(text(namespace2DeclarationName(list({root, ns(u"a")}))), "\\a\\");
  EXPECT_EQ(text(namespace2DeclarationName(list({root}))), "\\");
  EXPECT_EQ(text(namespace2DeclarationName({})), "");
  EXPECT_EQ(deParameterizeName(u"list{A}"), u"list");
  EXPECT_EQ(deParameterizeName(u"list"), u"list");
  EXPECT_EQ(deParameterizeName(u"{A}"), u"");
  EXPECT_TRUE(isInternalMemberName(u"_x"));
  EXPECT_TRUE(isInternalMemberName(u"a@b"));
  EXPECT_FALSE(isInternalMemberName(u"ab"));
  EXPECT_TRUE(isGenericTypeLibraryTerm(name(u"@Abc")));
  EXPECT_FALSE(isGenericTypeLibraryTerm(name(u"@abc")));
  EXPECT_FALSE(isGenericTypeLibraryTerm(name(u"@1")));
  EXPECT_FALSE(isGenericTypeLibraryTerm(name(u"Abc")));
}

TEST_F(messageTextsTest, ProgramPointTerm) {
  const eTerm* term = mk_programPointTerm(ctx, at(12, 5), u"p", classC);
  EXPECT_EQ(text(term2Message(term)),
            "core::programPoint(uncheckedconvert(core::hScopeDescriptor,0), \"p\", core::sourceCursor(\"a.zar\", 12, 5))");
  auto* application = term->as<E::termApplication>();
  EXPECT_EQ(text(flowPattern2Message(application->info->_tryGetFlowPattern())), "(i,i,i)");
  auto* descriptor = application->arguments.front()->as<E::conversionOperation>();
  EXPECT_FALSE(descriptor->info->isExplicitConversion());
  EXPECT_EQ(descriptor->term->as<E::constant>()->info->scopeReferenceOpt(), &classC);
  auto [line, position] = getSourceLineNoAndPos(at(12, 5));
  EXPECT_EQ(line.value, 12u);
  EXPECT_EQ(position.value, 5u);
}

}  // namespace
}  // namespace zrk::compiler::testing
