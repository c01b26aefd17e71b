// The printer's scopes and member declarations: golden texts.
#include <string>

#include "compiler/Support/eTreePP.h"
#include "compiler/Support/eTreePP_type.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/tests/termBuilders.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler::testing {
namespace {

using M = eMemberDeclaration;

class eTreePPUnitsTest : public termBuilders {
 protected:
  const eTerm* num(int64_t value) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 1)),
                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{uint64_t(value), true}));
  }
  std::string printed(eScopeSupport& scope) {
    std::u16string out;
    eTreePP printer([&out](std::u16string_view piece) { out += piece; });
    printer.pp_eScope(scope);
    printer.flush();
    return text(out);
  }
  const eScopeExpr* scopeExpr(std::u16string_view name, std::initializer_list<std::u16string_view> ns = {u"\\"}) {
    ListBuilder path(ctx.arena());
    for (std::u16string_view n : ns) path.append(make<eNamespaceName>(ctx, at(1, 1), folded(n), n));
    return make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), path.list<const eNamespaceName*>(), folded(name),
                            name, List<const eTypeExpression*>{});
  }
  // p : (integer X) procedure (i) in the language's own convention.
  const eTypeExpression* procedureOfInteger() {
    return eTools::mk_arrowType(ctx, at(2, 1), list<const eTypeExpression*>({make<T::formallyNamedType>(ctx, typeNamed(u"integer"), u"X")}),
                                eTree::noTypeExpression(), predicateMode::pm_procedure, CallingConvention::cc_zarnik);
  }
  const M* predicate(eScopeSupport& scope, std::u16string_view name, eMemberKind kind) {
    return make<M::predicate>(
        ctx, ePredicateInfo::_new(ctx, at(2, 1), 1, folded(name), name, scope, procedureOfInteger(), kind));
  }
};

TEST_F(eTreePPUnitsTest, AnInterfaceWithOneObjectPredicate) {
  auto* i = eInterfaceDefinition::_new(ctx, scopeExpr(u"myI"), at(9, 1), {});
  i->addMember(predicate(*i, u"p", eMemberKind::objectMember));
  EXPECT_EQ(printed(*i),
            "interface myI\n"
            "predicates\n"
            "    p : (integer X) procedure (i).\n"
            "\n"
            "end interface myI\n\n");
}

TEST_F(eTreePPUnitsTest, MonitorsNamespacesAndClassMembers) {
  auto* m = eInterfaceDefinition::_newMonitor(ctx, scopeExpr(u"m", {u"\\", u"a", u"c"}), at(9, 1), {});
  EXPECT_EQ(printed(*m), "monitor interface \\\\a\\c\\m\nend interface m\n\n");

  auto* c = eClassDeclaration::_new(ctx, scopeExpr(u"c"), make<eScopeExprOpt::noScope>(ctx), at(9, 1), {});
  c->addMember(predicate(*c, u"q", eMemberKind::classMember));
  c->addMember(make<M::constant>(
      ctx, eConstantInfo::_new(ctx, at(3, 1), folded(u"k"), u"k", *c, typeNamed(u"integer"), str(u"v"))));
  EXPECT_EQ(printed(*c),
            "class c\n"
            "class predicates\n"
            "    q : (integer X) procedure (i).\n"
            "\n"
            "constants\n"
            "    k : integer = \"v\".\n"
            "\n"
            "end class c\n\n");
}

TEST_F(eTreePPUnitsTest, ImplementationsWithResolutionsFactsAndLinkNames) {
  auto* impl = eClassImplementation::_new(ctx, scopeExpr(u"c"), at(9, 1), {});
  impl->addSupportedInterface(scopeExpr(u"i", {}));
  impl->addSupportedInterface(scopeExpr(u"j", {u"\\", u"a"}));
  impl->addResolution(make<eResolution::interfaceResolution>(ctx, scopeExpr(u"i", {}), scopeExpr(u"d", {})));
  const M* linked = predicate(*impl, u"p", eMemberKind::classMember);
  linked->as<M::predicate>()->info->setLinkName(eTools::mk_LinkName(ctx, at(2, 1), u"_p_link"));
  impl->addMember(linked);
  impl->addMember(make<M::factVariable>(
      ctx, eFactInfo::_new_factVariable(ctx, at(4, 1), folded(u"count"), u"count", *impl, typeNamed(u"integer"),
                                        num(0), eMemberKind::objectMember)));
  EXPECT_EQ(printed(*impl),
            "implement c\n"
            "supports i, \\\\a\\j\n"
            "    resolve\n"
            "        interface i from d\n"
            "class predicates\n"
            "    p : (integer X) procedure (i) as \"_p_link\".\n"
            "\n"
            "facts\n"
            "    count : integer := 0.\n"
            "\n"
            "end implement c\n\n");
}

// The whole unit: interfaces, class declarations, implementations; the
// typed printer prints the implementations only.
TEST_F(eTreePPUnitsTest, AUnitWholeAndItsImplementationsOnly) {
  unit::eCompilationUnit cu{ctx, at(1, 1)};
  cu.addGlobalClassDeclaration(*eClassDeclaration::_new(ctx, scopeExpr(u"_global", {}),
                                                        make<eScopeExprOpt::noScope>(ctx), at(9, 1), {}));
  cu.addInterfaceDefinition(*eInterfaceDefinition::_new(ctx, scopeExpr(u"i", {}), at(9, 1), {}));
  cu.addClassDeclaration(*eClassDeclaration::_new(ctx, scopeExpr(u"c", {}), make<eScopeExprOpt::noScope>(ctx),
                                                  at(9, 1), {}));
  cu.addClassImplementation(*eClassImplementation::_new(ctx, scopeExpr(u"c", {}), at(9, 1), {}));
  auto print = [&](eTreePP& printer) { printer.pp_eCompilationUnit(cu); printer.flush(); };
  std::u16string all;
  eTreePP plain([&all](std::u16string_view piece) { all += piece; });
  print(plain);
  EXPECT_EQ(text(all), "interface i\nend interface i\n\nclass c\nend class c\n\nimplement c\nend implement c\n\n");
  std::u16string implementations;
  eTreePP_type typed([&implementations](std::u16string_view piece) { implementations += piece; });
  print(typed);
  EXPECT_EQ(text(implementations), "implement c\nend implement c\n\n");
}

}  // namespace
}  // namespace zrk::compiler::testing
