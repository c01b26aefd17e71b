// Type variables made local, by type alternative, and the interface (with
// its domain) of each kind of scope.
#include <gtest/gtest.h>

#include "compiler/eTree/Unit/interfaceOfScope.h"
#include "compiler/eTree/Unit/tests/unitFixture.h"
#include "compiler/eTree/Unit/typeVariableLocalisation.h"
#include "compiler/eTree/eTypeExpressionList.h"

namespace zrk::compiler::testing {
namespace {

class typeVariableLocalisationTest : public unitTest {
 protected:
  const eTypeExpression* prefixed(std::u16string_view name) { return parameter(name); }
  const eTypeExpression* plain(std::u16string_view name) { return variableType(name); }
  const eTypeExpression* anonymous() {
    return make<T::typeVariable>(ctx, make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(3, 1))));
  }
  const eTypeExpression* listOf(const eTypeExpression* element) {
    return make<T::typeApplication>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(2, 1)),
                                                         make<eScopeExprOpt::noScope>(ctx), intern(u"list"), u"list"),
                                    eTree::makeList(ctx, {element}));
  }
  const eTypeExpression* arrow(std::initializer_list<const eTypeExpression*> arguments, const eTypeExpression* result) {
    return eTools::mk_arrowType(ctx, at(2, 1), eTree::makeList(ctx, arguments), result, predicateMode::pm_procedure,
                                CallingConvention::cc_zarnik);
  }
  // "name" or "name#" with "^" for a prefixed one, "_" for an anonymous one.
  static std::string variableText(const eTypeVariable* v) {
    auto* named = v->as<eTypeVariable::name>();
    if (!named) return "_";
    return (named->prefixed ? "^" : "") + toUtf8Lossy(std::u16string(named->symbol.text()));
  }
  static std::vector<std::string> texts(const eTools::localTypeVariables& vs) {
    std::vector<std::string> out;
    for (const eTypeVariable* v : vs) out.push_back(variableText(v));
    return out;
  }
};

TEST_F(typeVariableLocalisationTest, ByTypeAlternative) {
  auto* anonymousTwice = [&] {
    const eTypeExpression* a = anonymous();
    return arrow({a, a}, eTree::noTypeExpression());
  }();
  struct row {
    const char* name;
    const eTypeExpression* type;
    std::vector<std::string> variables;
  };
  for (const row& r : {
           row{"list of a parameter", listOf(prefixed(u"t")), {"t#"}},
           row{"one parameter thrice", arrow({prefixed(u"A"), listOf(prefixed(u"A"))}, prefixed(u"A")), {"A#"}},
           row{"A then B", arrow({prefixed(u"A")}, prefixed(u"B")), {"B#", "A#"}},
           row{"unprefixed and local kept", arrow({plain(u"u"), plain(u"v#")}, eTree::noTypeExpression()), {"v#", "u"}},
           row{"anonymous once per occurrence", anonymousTwice, {"_", "_"}},
           row{"no variables", arrow({integer()}, integer()), {}},
           row{"object type arguments", make<T::objectType>(ctx, &global, eTree::makeList(ctx, {prefixed(u"e")})), {"e#"}},
           row{"box and type library", make<T::boxType>(ctx, make<T::typeLibType>(ctx, prefixed(u"x"))), {"x#"}},
           row{"formally named", make<T::formallyNamedType>(ctx, prefixed(u"y"), u"Y"), {"y#"}},
           row{"nothing", eTree::noTypeExpression(), {}},
       }) {
    SCOPED_TRACE(r.name);
    auto [variables, local] = eTools::makeTypeVariablesLocal(ctx, r.type);
    EXPECT_EQ(texts(variables), r.variables);
    // A type without variables is rebuilt, never shared.
    if (!r.type->as<T::noTypeExpression>()) EXPECT_NE(local, r.type);
    // Every variable of the new type is local or was never prefixed.
    auto [again, twice] = eTools::makeTypeVariablesLocal(ctx, local);
    EXPECT_EQ(texts(again), r.variables);
  }
}

TEST_F(typeVariableLocalisationTest, AListOfAParameterGetsItsLocalForm) {
  const eTypeExpression* type = listOf(prefixed(u"t"));
  auto [variables, local] = eTools::makeTypeVariablesLocal(ctx, type);
  auto* application = local->as<T::typeApplication>();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->name, type->as<T::typeApplication>()->name);
  auto* v = application->arguments.front()->as<T::typeVariable>()->variable->as<eTypeVariable::name>();
  EXPECT_EQ(v->symbol.text(), u"t#");
  EXPECT_FALSE(v->prefixed);
  EXPECT_EQ(v->string, u"t");
  EXPECT_EQ(v->info, type->as<T::typeApplication>()->arguments.front()->as<T::typeVariable>()->variable->as<eTypeVariable::name>()->info);
  EXPECT_EQ(variables, (eTools::localTypeVariables{application->arguments.front()->as<T::typeVariable>()->variable}));
}

TEST_F(typeVariableLocalisationTest, TheLocalFormKeepsTheInformationAndTheWrittenName) {
  auto* v = parameter(u"Elem")->as<T::typeVariable>()->variable->as<eTypeVariable::name>();
  auto* local = eTools::makeTypeVariablesLocal_typeVariable(ctx, v)->as<eTypeVariable::name>();
  EXPECT_EQ(local->info, v->info);
  EXPECT_EQ(local->string, u"Elem");
  EXPECT_EQ(local->symbol.text(), u"Elem#");
  EXPECT_FALSE(local->prefixed);
  EXPECT_TRUE(eTools::isLocalTypeVariable(local));
  EXPECT_FALSE(eTools::isLocalTypeVariable(v));
  const eTypeVariable* unprefixed = typeVariable(u"u");
  EXPECT_EQ(eTools::makeTypeVariablesLocal_typeVariable(ctx, unprefixed), unprefixed);
}

TEST_F(typeVariableLocalisationTest, SameVariableAndLocalVariables) {
  auto* a1 = typeVariable(u"a", true);
  auto* a2 = typeVariable(u"a", true);
  auto* a3 = typeVariable(u"a", false);
  auto* anon = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(3, 1)));
  EXPECT_EQ(eTools::isSameTypeVariable(a1, a2), compareResult::equal);
  EXPECT_EQ(eTools::isSameTypeVariable(a1, a3), compareResult::less);
  EXPECT_EQ(eTools::isSameTypeVariable(anon, anon), compareResult::less);
  EXPECT_EQ(eTools::isSameTypeVariable(a3, a1), compareResult::less);

  struct row {
    std::u16string_view name;
    bool local;
  };
  for (const row& r : {row{u"T", false}, row{u"T#", true}, row{u"#", true}, row{u"T#x", false}}) {
    const eTypeVariable* made = eTools::makeLocalTypeVariable(ctx, at(4, 1), r.name);
    EXPECT_EQ(eTools::isLocalTypeVariable(made), r.local) << text(std::u16string(r.name));
  }
  auto* made = eTools::makeLocalTypeVariable(ctx, at(4, 1), u"Key#")->as<eTypeVariable::name>();
  EXPECT_EQ(made->symbol.text(), u"key#");
  EXPECT_EQ(made->string, u"Key#");
  EXPECT_FALSE(eTools::isLocalTypeVariable(typeVariable(u"t#", true)));
}

TEST_F(typeVariableLocalisationTest, AnOpenArgumentListCannotBeLocalised) {
  auto* open = eTypeExpressionList::_free(ctx);
  auto* type = make<T::arrowType>(ctx, eArrowTypeInfo::_new(ctx, at(2, 1), predicateMode::pm_procedure,
                                                            CallingConvention::cc_zarnik, 0),
                                  open, make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                  make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(2, 1))));
  try {
    eTools::makeTypeVariablesLocal(ctx, type);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Arguments").value_or(u""), u"eTypeExpressionList contains a free element");
  }
}

TEST_F(typeVariableLocalisationTest, TheInterfaceOfEachKindOfScope) {
  auto& shape = interface(u"shape", {}, 11);
  auto& circle = classDecl(u"circle", {}, 12, &shape);
  auto& circleImpl = implementation(u"circle", {}, 13);
  circleImpl.setClassDeclaration(circle);
  auto& utility = classDecl(u"utility", {}, 14);
  auto& utilityImpl = implementation(u"utility", {}, 15);
  utilityImpl.setClassDeclaration(utility);
  auto& orphan = implementation(u"orphan", {}, 16);
  const eMemberDeclaration* domain = shape.tryGetInterfaceDomain();
  struct row {
    const char* name;
    eScopeSupport* scope;
    eScopeSupport* interface;
  };
  for (const row& r : {row{"interface", &shape, &shape}, row{"object class", &circle, &shape},
                       row{"its implementation", &circleImpl, &shape}, row{"module class", &utility, nullptr},
                       row{"its implementation", &utilityImpl, nullptr}, row{"implementation alone", &orphan, nullptr}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(eTools::tryGetInterface(*r.scope), r.interface);
    EXPECT_EQ(eTools::tryGetInterfaceDomain(*r.scope), r.interface ? domain : nullptr);
    if (r.interface) EXPECT_EQ(eTools::mustGetInterfaceDomain(*r.scope), domain);
  }
  EXPECT_EQ(text(internalErrorOf([&] { eTools::mustGetInterfaceDomain(utilityImpl); })),
            "Internal error: Cannot receive interface domain from scope 'utility'");
  // An interface no unit filed has no domain.
  auto& loose = newI(u"loose");
  EXPECT_EQ(runTimeErrorOf([&] { eTools::tryGetInterfaceDomain(loose); })->first, 329u);
}

}  // namespace
}  // namespace zrk::compiler::testing
