// The conditions of conditional compilation: their name look-up with the
// pending errors, the seven term kinds, the names the compiler supplies,
// in door and out door, on the full built-in class of each target.
#include <map>

#include "compiler/eTree/Calculate/primitiveCalculate.h"
#include "compiler/eTree/Calculate/tests/calculateFixture.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/tests/trialScope.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

// The unit's classes and interfaces by name.
class trialUnit : public conditionScopes {
 public:
  eScope& _getBuiltinClassDeclaration() override { return *builtIn; }
  eScope* _lookUpClass_silent(const eScopeExpr* e, eScope*) override { return find(e, classes); }
  eScope* _lookUpInterface_silent(const eScopeExpr* e, eScope*) override { return find(e, interfaces); }
  eScope* _lookUpClassOrInterface_silent(const eScopeExpr* e, eScope* context) override {
    eScope* found = _lookUpClass_silent(e, context);
    return found ? found : _lookUpInterface_silent(e, context);
  }
  eScope* builtIn = nullptr;
  std::map<std::u16string_view, eScope*> classes, interfaces;

 private:
  static eScope* find(const eScopeExpr* e, const std::map<std::u16string_view, eScope*>& in) {
    auto found = in.find(e->symbol.text());
    return found == in.end() ? nullptr : found->second;
  }
};

class conditionsTest : public calculateTest {
 protected:
  void SetUp() override {
    calculateTest::SetUp();
    unit.builtIn = &B::_ofRun(ctx).mk_BuiltinClassDeclaration();
  }

  // --- Scopes and members ---
  const eScopeExpr* scopeExpr(std::u16string_view name) {
    return make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), List<const eNamespaceName*>{}, folded(name), name,
                            List<const eTypeExpression*>{});
  }
  trialScope& newScope(std::u16string_view name, scopeKind kind = scopeKind::classDeclaration) {
    auto* scope = ctx.create<trialScope>(ctx, scopeExpr(name), kind);
    if (kind == scopeKind::interface) unit.interfaces[folded(name).text()] = scope;
    if (kind == scopeKind::classDeclaration) unit.classes[folded(name).text()] = scope;
    return *scope;
  }
  const M* constantIn(eScopeSupport& scope, std::u16string_view name, const eTerm* value,
                      const eTypeExpression* type = nullptr, uint32_t line = 12) {
    auto* info = eConstantInfo::_new(ctx, at(line, 1), folded(name), name, scope,
                                     type ? type : eTools::mk_DefaultConstantType(ctx), value);
    const M* member = make<M::constant>(ctx, info);
    scope.addMember(member);
    return member;
  }
  const M* domainIn(eScopeSupport& scope, std::u16string_view name, const eTypeExpression* type) {
    const M* member = make<M::domain>(ctx, eDomainInfo::_new(ctx, at(6, 1), 0, folded(name), name, scope, type),
                                      List<const eTypeVariable*>{});
    scope.addMember(member);
    return member;
  }

  // --- Condition terms: names as the translation leaves them, unlinked ---
  const eTerm* name(std::u16string_view text, const eScopeExpr* qualifier = nullptr, uint32_t line = 4) {
    const eScopeExprOpt* scope = qualifier ? static_cast<const eScopeExprOpt*>(make<eScopeExprOpt::scope>(ctx, qualifier))
                                           : make<eScopeExprOpt::noScope>(ctx);
    return make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(line, 1)), scope,
                              make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(line, 1)), folded(text), text));
  }
  const eTerm* call(std::u16string_view function, std::initializer_list<const eTerm*> arguments) {
    return apply(name(function), arguments);
  }
  const eTerm* equal(const eTerm* a, const eTerm* b) {
    return make<E::unify>(ctx, eUnifyTermInfo::_new(ctx, at(4, 1), false), a, b);
  }
  const eTerm* both(const eTerm* a, const eTerm* b) {
    return make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 1)), a, b);
  }
  const eTerm* either(const eTerm* a, const eTerm* b) {
    return make<E::orTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 1)), a, b);
  }
  const eTerm* failing() { return call(u"fail", {}); }

  // The result and the codes reported, pending errors flushed at the end.
  std::pair<std::string, std::vector<uint32_t>> outDoor(const eTerm* term) {
    size_t before = codes().size();
    lookUp.clearErrorsDB();
    termValue v = conditions._calculateTermOutDoor(term).value;
    lookUp.flushErrorsDB();
    std::vector<uint32_t> all = codes();
    return {show(v), std::vector<uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end())};
  }
  std::string inDoor(eScope& scope, const eTerm* term) {
    return show(conditions._calculateTermInDoor(scope, term).value);
  }

  trialUnit unit;
  primitiveLookUp lookUp{ctx, unit};
  primitiveCalculate conditions{lookUp, special};
};

TEST_P(conditionsTest, ConditionsOutDoor) {
  struct Case {
    const char* what;
    const eTerm* term;
    std::string result;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"platform_bits = 64", equal(name(u"platform_bits"), u(64)), x64() ? "succeed" : "fail", {}},
      {"1 div 0 = 0", equal(call(u"div", {u(1), u(0)}), u(0)), "fatalError div(1, 0)", {225, 514}},
      {"5", u(5), "value 5u", {}},
      {"an undeclared name", name(u"nowhere"), "noCalculate nowhere", {229}},
      {"a variable", var(u"X"), "fatalError X", {204}},
      {"a conversion: its operand", make<E::conversionOperation>(ctx, eConversionInfo::_new_Convert(ctx, at(4, 1)),
                                                                 basic(&B::stringDeclaration), u(7)),
       "value 7u", {}},
      {"sizeofdomain(integer)", call(u"sizeofdomain", {name(u"integer")}), "value 4u", {}},
      {"sizebitsof(integer)", call(u"sizebitsof", {name(u"integer")}), "value 32u", {229}},
      {"sizeofdomain(pointer)", call(u"sizeofdomain", {name(u"pointer")}), x64() ? "value 8u" : "value 4u", {}},
      {"sizebitsof(pointer)", call(u"sizebitsof", {name(u"pointer")}), x64() ? "value 64u" : "value 32u", {229}},
      {"sizeofdomain(string): no size", call(u"sizeofdomain", {name(u"string")}), "noCalculate sizeofdomain", {}},
      {"maxdigits(anything)", call(u"maxdigits", {u(3)}), "value 16u", {229}},
      {"not(1 = 2)", call(u"not", {equal(u(1), u(2))}), "succeed", {229}},
      {"not(5)", call(u"not", {u(5)}), "noCalculate 5", {229}},
      {"toboolean(1 = 1)", call(u"toboolean", {equal(u(1), u(1))}), "value true", {229}},
      {"convert(integer, 3)", call(u"convert", {name(u"integer"), u(3)}), "value 3u", {229}},
      {"convert of three", call(u"convert", {name(u"integer"), u(3), u(4)}), "noCalculate convert", {229}},
      {"class_name out door", call(u"class_name", {}), "noCalculate class_name", {229}},
      {"sourcefile_lineno", call(u"sourcefile_lineno", {}), "value 4u", {229}},
      {"sourcefile_name", call(u"sourcefile_name", {}), "value \"a.zar\"", {229}},
      {"nowhere and fail", both(name(u"nowhere"), failing()), "noCalculate nowhere", {229}},
      {"fail or nowhere", either(failing(), name(u"nowhere")), "noCalculate nowhere", {229}},
      {"succeed and fail", both(call(u"succeed", {}), failing()), "fail", {}},
      {"1 + 2 = 3", equal(call(u"+", {u(1), u(2)}), u(3)), "succeed", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [result, reported] = outDoor(c.term);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.codes);
  }
}

TEST_P(conditionsTest, PendingErrorsWaitUntilFlushedInTheirOrder) {
  conditions._calculateTermOutDoor(name(u"first"));
  lookUp.clearErrorsDB();
  conditions._calculateTermOutDoor(both(name(u"second"), call(u"third", {u(1), u(2)})));
  conditions._calculateTermOutDoor(name(u"q", scopeExpr(u"nothing")));
  EXPECT_TRUE(codes().empty());
  lookUp.flushErrorsDB();
  messages.flush();
  std::vector<std::string> texts;
  for (const Msg& m : messages.collected()) texts.push_back(text(m.text));
  EXPECT_EQ(texts, (std::vector<std::string>{"Undeclared identifier 'second/0->'",
                                             "Undeclared identifier 'third/2->'", "Unknown class/interface 'nothing'"}));
  lookUp.flushErrorsDB();
  EXPECT_EQ(codes().size(), 3u);
}

TEST_P(conditionsTest, LookUpOrder) {
  trialScope& declaration = newScope(u"c");
  trialScope& implementation = newScope(u"c", scopeKind::implementation);
  trialScope& opener = newScope(u"opener");
  trialScope& openedInterface = newScope(u"i", scopeKind::interface);
  trialScope& openedClass = newScope(u"k");
  constantIn(declaration, u"fromDeclaration", u(1));
  constantIn(implementation, u"platform_bits", u(7));  // shadows the built-in one
  constantIn(openedInterface, u"both", u(2));
  constantIn(openedClass, u"both", u(3));
  constantIn(openedInterface, u"onlyOpened", u(4));
  opener.addOpenedScope(scopeExpr(u"i"));
  opener.addOpenedScope(scopeExpr(u"k"));
  declaration.addOpenedScope(scopeExpr(u"i"));

  EXPECT_EQ(inDoor(implementation, name(u"platform_bits")), "value 7u");
  EXPECT_EQ(inDoor(implementation, name(u"fromDeclaration")), "value 1u");
  EXPECT_EQ(inDoor(opener, name(u"both")), "value 3u");
  EXPECT_EQ(inDoor(declaration, name(u"onlyOpened")), "value 4u");
  // Opened scopes are followed from the starting scope only.
  EXPECT_EQ(inDoor(implementation, name(u"onlyOpened")), "noCalculate onlyOpened");
  EXPECT_EQ(inDoor(opener, name(u"maxFloatDigits")), "value 16u");
}

TEST_P(conditionsTest, RecursionGivesNoCalculateWithoutMessages) {
  trialScope& scope = newScope(u"c");
  const M* c = constantIn(scope, u"c", eTree::noTerm());
  c->as<M::constant>()->info->setValueTerm(call(u"+", {name(u"c"), u(1)}));
  EXPECT_EQ(inDoor(scope, name(u"c")), "noCalculate c");
  lookUp.flushErrorsDB();
  EXPECT_TRUE(codes().empty());
}

TEST_P(conditionsTest, FunctorApplicationsNeedValues) {
  trialScope& scope = newScope(u"c");
  scope.addMember(functorsOf(compoundInfo(u"d", {2, 0}))[0]);
  const eTerm* f = call(u"da", {u(1), u(2)});
  EXPECT_EQ(inDoor(scope, f), "value da(1, 2)");
  EXPECT_EQ(inDoor(scope, call(u"da", {u(1), name(u"z")})), "fatalError da(1, z)");
  EXPECT_EQ(codes(), (std::vector<uint32_t>{204}));
  lookUp.flushErrorsDB();
  EXPECT_EQ(text(lastMessage().text), "Undeclared identifier 'z/0->'");
}

TEST_P(conditionsTest, BoundsOfDomainsWrittenWithARange) {
  trialScope& scope = newScope(u"c");
  const eTypeExpression* small = make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(6, 1)), std::nullopt,
                                                        make<eRange>(ctx, s(-5), u(10)), u(8));
  domainIn(scope, u"small", small);
  domainIn(scope, u"alias", basic(&B::integerDeclaration));
  EXPECT_EQ(inDoor(scope, call(u"lowerbound", {name(u"small")})), "value -5s");
  EXPECT_EQ(inDoor(scope, call(u"upperbound", {name(u"small")})), "value 10u");
  EXPECT_EQ(inDoor(scope, call(u"lowerbound", {name(u"alias")})), "noCalculate lowerbound");
  // Qualified, the bound rule is not tried.
  const eTerm* qualified = apply(name(u"lowerbound", scopeExpr(u"c")), {name(u"small")});
  EXPECT_EQ(inDoor(scope, qualified), "noCalculate c::lowerbound");
}

TEST_P(conditionsTest, InDoorTheScopeRecordsWhatItUses) {
  trialScope& scope = newScope(u"here");
  trialScope& other = newScope(u"other");
  const M* k = constantIn(other, u"k", u(1));
  EXPECT_EQ(inDoor(scope, call(u"class_name", {})), "value \"here\"");
  EXPECT_EQ(inDoor(scope, name(u"k", scopeExpr(u"other"))), "value 1u");
  auto dependencies = scope.getDependencyFromScope_nd();
  ASSERT_EQ(dependencies.size(), 1u);
  EXPECT_EQ(dependencies[0].first, &other);
  ASSERT_EQ(scope.brw_getReferedMember_nd().size(), 1u);
  EXPECT_EQ(scope.brw_getReferedMember_nd()[0].second, k);
  EXPECT_EQ(eTools::getMemberInfo(k)->_getUsed(), eMemberInfo::isUsedState::usedState);
  // In the built-in class nothing is registered as referred.
  conditions._calculateTermInDoor(*unit.builtIn, name(u"platform_bits"));
}

TEST_P(conditionsTest, OutDoorTheDependenciesComeBackNewestFirst) {
  trialScope& a = newScope(u"a");
  trialScope& b = newScope(u"b");
  constantIn(a, u"x", u(1), nullptr, 20);
  constantIn(b, u"y", u(2), nullptr, 21);
  primitiveCalculateResult r =
      conditions._calculateTermOutDoor(equal(name(u"x", scopeExpr(u"a")), name(u"y", scopeExpr(u"b"))));
  EXPECT_EQ(show(r.value), "fail");
  ASSERT_EQ(r.dependencies.size(), 2u);
  EXPECT_EQ(r.dependencies[0].first, &b);
  EXPECT_EQ(syntax::lineOf(r.dependencies[0].second.where.start), 21u);
  EXPECT_EQ(r.dependencies[1].first, &a);
  EXPECT_TRUE(conditions._calculateTermOutDoor(u(1)).dependencies.empty());
}

TEST_P(conditionsTest, ALocalConstantMarksItsUnlinkedTypeUsed) {
  trialScope& implementation = newScope(u"c", scopeKind::implementation);
  const M* t = domainIn(implementation, u"t", basic(&B::integerDeclaration));
  auto* typeName = make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(9, 1)), make<eScopeExprOpt::noScope>(ctx),
                                   folded(u"t"), u"t");
  const M* local = constantIn(implementation, u"v", u(3), make<T::typeName>(ctx, typeName));
  ASSERT_TRUE(eTools::getMemberInfo(local)->isLocal());
  EXPECT_EQ(inDoor(implementation, name(u"v")), "value 3u");
  EXPECT_EQ(eTools::getMemberInfo(local)->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(eTools::getMemberInfo(t)->_getUsed(), eMemberInfo::isUsedState::usedState);
}

ZRK_BOTH_TARGETS(conditionsTest);

}  // namespace
}  // namespace zrk::compiler::testing
