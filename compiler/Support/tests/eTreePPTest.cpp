// The semantic-tree printer and its variants: golden texts of types,
// terms, literals, clauses and the internal details.
#include <string>

#include "compiler/Support/eTreePP.h"
#include "compiler/Support/eTreePP_internal.h"
#include "compiler/Support/eTreePP_noBox.h"
#include "compiler/Support/eTreePP_type.h"
#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/tests/termBuilders.h"

namespace zrk::compiler::testing {
namespace {

class eTreePPTest : public termBuilders {
 protected:
  // What the printer of class P writes for the print, flushed.
  template <class P = eTreePP, class Print>
  std::string printed(Print print) {
    std::u16string out;
    P printer([&out](std::u16string_view piece) { out += piece; });
    print(printer);
    printer.flush();
    return text(out);
  }
  std::string type(const eTypeExpression* t) {
    return printed([&](eTreePP& p) { p.pp_eTypeExpression(t); });
  }
  std::string term(const eTerm* t) {
    return printed([&](eTreePP& p) { p.pp_eTerm(t); });
  }
  const eTypeExpression* meta(std::u16string_view name, uint32_t serial) {
    return make<T::typeMetaVariable>(ctx, eTypeMetaVariableInfo::_new(ctx, name, serial), name, serial);
  }
  const eTerm* num(int64_t value) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 1)),
                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{uint64_t(value), true}));
  }
  eArrowTypeInfo* zarnik() {
    return eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, CallingConvention::cc_zarnik, 0);
  }
  const eTerm* literal(const eLiteral* l) { return make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 1)), l); }
};

TEST_F(eTreePPTest, MetaVariablesAreNumberedPerNameAndRun) {
  auto* t1 = meta(u"T", 1);
  auto* t2 = meta(u"T", 2);
  auto* u = meta(u"U", 3);
  EXPECT_EQ(type(t1), "T$");
  EXPECT_EQ(type(t2), "T$2");
  EXPECT_EQ(type(u), "U$");
  EXPECT_EQ(type(t1), "T$");
  EXPECT_EQ(type(meta(u"T", 4)), "T$3");
  eTreePP::resetPrintNumbers(ctx);
  EXPECT_EQ(type(meta(u"T", 5)), "T$");
  EXPECT_EQ(type(t2), "T$2");
  // A bound one prints as its type and takes no number.
  auto* bound = meta(u"T", 6);
  actionEventSource undo;
  ASSERT_TRUE(bound->as<T::typeMetaVariable>()->info->trySetType(undo, typeNamed(u"integer")));
  EXPECT_EQ(type(bound), "integer");
  EXPECT_EQ(type(meta(u"T", 7)), "T$2");
  // The internal printer shows the variable's own number.
  EXPECT_EQ(printed<eTreePP_internal>([&](eTreePP& p) { p.pp_eTypeExpression(meta(u"T", 7)); }), "T$7");
}

TEST_F(eTreePPTest, TypeExpressions) {
  auto* e = typeNamed(u"e");
  auto star = [&](std::initializer_list<const eTypeExpression*> arguments) {
    return make<T::typeApplication>(
        ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)), make<eScopeExprOpt::noScope>(ctx), intern(u"*"), u"*"),
        list(arguments));
  };
  auto range = [&](const eTerm* low, const eTerm* high) { return make<eRange>(ctx, low, high); };
  auto* int16 = make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)), make<eScopeExprOpt::noScope>(ctx),
                                folded(u"int16"), u"int16");
  auto* anonymous1 = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(1, 1)));
  auto* anonymous2 = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(1, 1)));
  auto* functorF = make<eMemberDeclaration::functor>(
      ctx, eFunctorInfo::_new(ctx, at(1, 1), 1, folded(u"f"), u"f", testScope,
                              arrow({e}, eTree::noTypeExpression(), nullptr, false, zarnik()), eMemberKind::classMember));
  const std::pair<const eTypeExpression*, const char*> cases[] = {
      {eTree::noTypeExpression(), "<[none]>"},
      {star({e}), "e*"},
      {star({e, e}), "*{e, e}"},
      {make<T::typeApplication>(ctx, int16, List<const eTypeExpression*>()), "int16{}"},
      {arrow({}), "()"},
      {arrow({e, e}, e), "(e, e) -> e"},
      {arrow({e}, eTree::noTypeExpression(), nullptr, true), "(e, ...)"},
      {arrow({}, eTree::noTypeExpression(), flows({in(), out()})), "() (i,o)"},
      {arrow({}, eTree::noTypeExpression(), nullptr, false,
             eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, CallingConvention::cc_zarnik, 0)),
       "() procedure"},
      {arrow({}, eTree::noTypeExpression(), nullptr, false,
             eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_determ, CallingConvention::cc_inline, 0)),
       "() determ"},
      {make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::optional(int16), range(num(-5), num(5)),
                             num(16)),
       "int16[-5..5] bitsize 16"},
      {make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                             range(eTree::noTerm(), num(5)), eTree::noTerm()),
       "[..5]"},
      {make<T::floatType>(ctx, eFloatTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                          range(eTree::noTerm(), eTree::noTerm()), num(15)),
       " digits 15"},
      {make<T::compoundType>(ctx, list<const eMemberDeclaration*>({functorF, functorF}), num(4)), "align 4 f(e);f(e)"},
      {make<T::boxType>(ctx, make<T::boxType>(ctx, e)), "box$(box$(e))"},
      {make<T::typeLibType>(ctx, e), "typeLib$(e)"},
      {make<T::typeVariable>(ctx, typeVariable(u"A", true)), "@A"},
      {make<T::typeVariable>(ctx, anonymous1), "_"},
      {make<T::typeVariable>(ctx, anonymous2), "_#2"},
      {make<T::formallyNamedType>(ctx, e, u"X"), "e X"},
      {builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType),
       "typeAttributes(min,noTypeExpression,unifyAs_Signed, sizeInMemory = 4, sizeOnStack = 4, signedIntegralType)"},
  };
  for (auto [t, expected] : cases) EXPECT_EQ(type(t), expected);
  // The box-free printer leaves every box out.
  EXPECT_EQ(text(eTreePP_noBox::_format_eTypeExpression(make<T::boxType>(ctx, make<T::boxType>(ctx, e)))), "e");
  // A resolved name is qualified by its declaring class.
  EXPECT_EQ(type(eTools::mk_typeName(ctx, at(1, 1), domain(u"d", e))), "test::d");
}

TEST_F(eTreePPTest, CallingConventionsAndArgumentAttributes) {
  useOptions(u"/MACH:x64");
  auto* info = eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, CallingConvention::cc_stdcall, 0);
  ASSERT_EQ(info->actualCallingConvention(), CallingConvention::cc_fastcall);
  auto* stdcall = arrow({}, eTree::noTypeExpression(), nullptr, false, info);
  EXPECT_EQ(type(stdcall), "() procedure  language stdcall /* fastcall */");
  EXPECT_EQ(text(eTypeTools::_format(stdcall)), "() procedure  language stdcall");
  auto* api = eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, CallingConvention::cc_stdcall, 0, true);
  EXPECT_EQ(text(eTypeTools::_format(arrow({}, eTree::noTypeExpression(), nullptr, false, api))),
            "() procedure  language apicall");
  // One hidden leading argument; the declared first argument has an
  // attribute.
  auto* attribute = userArgumentAttribute::_new(ctx, 1, name(u"myAttr"));
  auto* withAttribute = eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_procedure, CallingConvention::cc_zarnik,
                                             1, false, list<argumentAttribute*>({attribute}));
  EXPECT_EQ(type(arrow({typeNamed(u"hidden"), typeNamed(u"e")}, eTree::noTypeExpression(), nullptr, false,
                       withAttribute)),
            "(hidden, e [myAttr]) procedure");
  withAttribute->hasImplicitProgramPointArgument(true);
  EXPECT_EQ(text(eTypeTools::_format(arrow({typeNamed(u"e")}, eTree::noTypeExpression(), nullptr, false,
                                          withAttribute))),
            "(e [myAttr]) procedure [programpoint])");
}

TEST_F(eTreePPTest, TermsAndLiterals) {
  auto* X = var(u"X");
  auto* T = var(u"T");
  const eTerm* elseifChain = ifThenElse(name(u"c1"), name(u"a"), ifThenElse(name(u"c2"), name(u"b"), name(u"c")));
  const std::pair<const eTerm*, const char*> cases[] = {
      {cons(num(1), cons(num(2), T)), "[1,2|T]"},
      {cons(num(1), cons(num(2), nil())), "[1,2]"},
      {nil(), "[]()"},
      {conj(name(u"p"), call(u"q", {X})), "p,\nq(X)"},
      {call(u"f", {conj(name(u"a"), name(u"b"))}), "f((a and b\n))"},
      {make<E::notTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), conj(name(u"a"), name(u"b"))), "not((a and b\n))"},
      {unify(X, num(1), true), "must_unify X with 1"},
      {elseifChain, "if c1 then\n    a\nelseif c2 then\n    b\nelse\n    c\nend if"},
      {ifThenElse(name(u"c"), eTree::noTerm(), eTree::noTerm()), "if c then\nend if"},
      {str(u"a\nb\nc"), "\"a\\nb\nc\""},
      {literal(make<eLiteral::character>(ctx, u'\'')), "'''"},
      {literal(make<eLiteral::float_>(ctx, std::numeric_limits<double>::quiet_NaN())), "1.#QNAN"},
      {literal(make<eLiteral::float_>(ctx, 2.5)), "2.5"},
      {literal(make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{~uint64_t(0), false})),
       "18446744073709551615"},
      {literal(make<eLiteral::binary>(ctx, List<const eTerm*>())), "$[]"},
      {literal(make<eLiteral::predicate>(ctx, X, selector(u"p"))), "X:p"},
      {literal(make<eLiteral::predicate>(ctx, eTree::noTerm(), selector(u"p"))), "p"},
      {make<E::anonymousPredicateTerm>(ctx, eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"ap"),
                                       std::optional(List<const eTerm*>()), eTree::noTerm(), succeed()),
       "{}"},
      {make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), call(u"f", {X}), make<eFactLocation::noLocation>(ctx),
                              succeed(), eFactOperationKind::checkErroneous),
       "_ = isErroneous(f(X),  succeed)"},
      {make<E::functorMatch>(ctx, eUnifyTermInfo::_new(ctx, at(1, 1), false), variableAt(u"X"), functor(u"cons")),
       "match X to 'cons/?'"},
      {eTree::noTerm(), ""},
  };
  for (auto [t, expected] : cases) EXPECT_EQ(term(t), expected);
}

TEST_F(eTreePPTest, LayoutStreamLines) {
  // Three break points give one empty line; no line ends in blanks.
  EXPECT_EQ(printed([](eTreePP& p) {
              p.write(u"a   ");
              p.nl();
              p.nl();
              p.nl();
              p.write(u"b");
            }),
            "a\n\nb");
}

TEST_F(eTreePPTest, ClausesAndTermReferences) {
  auto* shared = eTermReferenceInfo::_private_new(ctx, call(u"q", {var(u"Y")}));
  auto* reference = make<E::termReference>(ctx, shared);
  auto clause = [&](std::u16string_view n, List<const eTerm*> head, const eTerm* result, const eTerm* body) {
    return make<eClause>(ctx, eClauseInfo::_new(ctx, at(1, 1)),
                         make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(n), n), head, result, body);
  };
  EXPECT_EQ(printed([&](eTreePP& p) { p.pp_eClause(clause(u"p", {}, eTree::noTerm(), eTree::noTerm())); }), "\np().\n");
  std::string text = printed([&](eTreePP& p) {
    p.pp_eClauseFamily(list({clause(u"f", list({var(u"X")}), var(u"X"), conj(reference, conj(reference, reference)))}));
  });
  EXPECT_EQ(text,
            "\nclauses\n    f(X) = X :-\n        <<<1>>>,\n        <<<1>>>,\n        <<<1>>>\n\n    <<<1>>> :- \t% 3 "
            "reference(s)\n        q(Y).\n");
  EXPECT_EQ(printed([&](eTreePP& p) { p.pp_eClauseFamily({}); }), "");
}

TEST_F(eTreePPTest, EntryGuardAndReferenceIds) {
  auto clause = [&](std::u16string_view n, const eTerm* body) {
    return make<eClause>(ctx, eClauseInfo::_new(ctx, at(1, 1)),
                         make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(n), n), List<const eTerm*>{},
                         eTree::noTerm(), body);
  };
  auto guarded = [&](const eClause* c) {
    c->info->entryGuardInfoOpt(eClauseInfo::entryGuardInfo{at(1, 1), intern(u"e"), u"E", call(u"g", {})});
    return c;
  };
  // Only the first clause's guard is printed, once before the clauses.
  EXPECT_EQ(printed([&](eTreePP& p) { p.pp_eClauseFamily(list({guarded(clause(u"e", eTree::noTerm())), clause(u"e", eTree::noTerm())})); }),
            "\nclauses\n    E guard g().\n\n    e().\n\n    e().\n");
  EXPECT_EQ(printed([&](eTreePP& p) { p.pp_eClauseFamily(list({clause(u"e", eTree::noTerm()), guarded(clause(u"e", eTree::noTerm()))})); }),
            "\nclauses\n    e().\n\n    e().\n");
  // Two references get consecutive ids; a second clause of the same
  // printer goes on counting.
  auto reference = [&](std::u16string_view name) {
    return make<E::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, call(name, {})));
  };
  EXPECT_EQ(printed([&](eTreePP& p) {
              p.pp_eClause(clause(u"r", conj(reference(u"a"), reference(u"b"))));
              p.pp_eClause(clause(u"s", reference(u"c")));
            }),
            "\nr() :-\n    <<<1>>>,\n    <<<2>>>\n\n<<<1>>> :- \t% 1 reference(s)\n    a()\n\n<<<2>>> :- \t% 1 "
            "reference(s)\n    b().\n\ns() :-\n    <<<3>>>\n\n<<<3>>> :- \t% 1 reference(s)\n    c().\n");
}

TEST_F(eTreePPTest, InternalDetails) {
  eClauseInfo* info = eClauseInfo::_new(ctx, at(1, 1));
  auto* anonymousInfo = eVariableInfo::_new(ctx, at(12, 5));
  anonymousInfo->setVariableInfo(variableInfo::_new(ctx, at(12, 5), intern(u"_"), u"_", *info));
  auto* namedInfo = eVariableInfo::_new(ctx, at(13, 1));
  auto* longName = u"aVariableWithAVeryLongName";
  namedInfo->setVariableInfo(variableInfo::_new(ctx, at(13, 1), intern(longName), longName, *info));
  auto* body = conj(make<E::location>(ctx, eTermInfo::_new(ctx, at(12, 5)), make<eLocation::anonymous>(ctx, anonymousInfo)),
                    make<E::location>(ctx, eTermInfo::_new(ctx, at(13, 1)),
                                      make<eLocation::variableName>(ctx, namedInfo, intern(longName), longName)));
  auto* application = eApplicationInfo::_new(ctx, at(1, 1));
  application->setLastCallOptimizationMode(lastCallOptimizationMode::tailCall);
  auto* call = make<E::termApplication>(ctx, application, name(u"p"), List<const eTerm*>());
  auto* c = make<eClause>(ctx, info, make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(u"r"), u"r"),
                          List<const eTerm*>(), eTree::noTerm(), conj(body, call));
  std::string text = printed<eTreePP_internal>([&](eTreePP& p) { p.pp_eClause(c); });
  EXPECT_EQ(text,
            "\nr() :-\n    _,\n    aVariableWithAVeryLongName,\n    [TailCall] p().\n\n"
            ">>>>>>>>>>> Table of variables for clause: r\n"
            "_(12,5)             : _$1\n"
            "aVariableWithAVeryLongName: aVariableWithAVeryLongName$2\n"
            "<<<<<<<<<<< end of table of variables\n");
}

TEST_F(eTreePPTest, TypedClauses) {
  auto clause = [&](const eTerm* body) {
    return make<eClause>(ctx, eClauseInfo::_new(ctx, at(1, 1)),
                         make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(1, 1)), folded(u"r"), u"r"),
                         List<const eTerm*>(), eTree::noTerm(), body);
  };
  // Terms without a type leave the block empty.
  EXPECT_EQ(printed<eTreePP_type>([&](eTreePP& p) { p.pp_eClause(clause(succeed())); }),
            "\nr() :-\n    succeed.\n\n{\n}\n");
  auto* typed = make<E::constant>(ctx, eTermInfo::_new(ctx, at(1, 1), typeNamed(u"integer"), typeNamed(u"integer")),
                                  make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{7, true}));
  auto* anonymous = make<E::anonymousPredicateTerm>(ctx, eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"ap_1"),
                                                     std::optional(List<const eTerm*>()), eTree::noTerm(), succeed());
  EXPECT_EQ(printed<eTreePP_type>([&](eTreePP& p) { p.pp_eClause(clause(conj(unify(var(u"X"), typed), anonymous))); }),
            "\nr() :-\n    unify X with 7,\n    {}.\n\n{\n    X : T$\n    7 : integer\n    ap_1 : T$2\n}\n");
}

}  // namespace
}  // namespace zrk::compiler::testing
