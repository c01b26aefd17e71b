// Compound flows checked against argument types: a numeric domain (c243),
// a functor of another arity (c244), a type variable (c222), a synonym of
// a compound domain and a parameterised compound domain at any depth.
#include "compiler/Semantics/MemberLinking/tests/memberLinkingFixture.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;
using Lines = std::vector<std::string>;

class flowPatternLinkingTest : public memberLinkingTest {
 protected:
  const eTypeExpression* functorType(List<const eTypeExpression*> arguments, const eTypeExpression* domain) {
    return eTools::mk_arrowType(ctx, at(2, 1), arguments, domain, predicateMode::pm_procedure,
                                CallingConvention::cc_zarnik);
  }
  // A compound domain of the functors (name, argument types), with the
  // type parameters.
  const M* compound(std::u16string_view name,
                    std::vector<std::pair<std::u16string_view, List<const eTypeExpression*>>> functors,
                    List<const eTypeVariable*> parameters = {}) {
    ListBuilder declarations(ctx.arena());
    std::vector<eFunctorInfo*> infos;
    for (auto& [functor, arguments] : functors) {
      infos.push_back(eFunctorInfo::_new(ctx, at(20, 1), static_cast<int32_t>(arguments.size()), folded(functor),
                                         functor, global, functorType(arguments, integer())));
      declarations.append(make<M::functor>(ctx, infos.back()));
    }
    auto* type = make<T::compoundType>(ctx, declarations.list<const M*>(), eTree::noTerm());
    auto* domain = eDomainInfo::_new_compound(ctx, at(20, 1), static_cast<int32_t>(parameters.size()), folded(name),
                                              name, global, type, static_cast<uint32_t>(functors.size()));
    for (eFunctorInfo* f : infos) f->setDomain(*domain);
    return make<M::domain>(ctx, domain, parameters);
  }
  const eTypeExpression* named(const M* domain) { return eTools::mk_typeName(ctx, at(30, 1), domain); }
  const eTypeExpression* applied(const M* domain, List<const eTypeExpression*> arguments) {
    return make<T::typeApplication>(ctx, named(domain)->as<T::typeApplication>()->name, arguments);
  }
  const eFlow* in() { return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(40, 3))); }
  const eFlow* flow(std::u16string_view functor, std::initializer_list<const eFlow*> arguments, uint32_t column = 5) {
    return make<eFlow::compound>(
        ctx, eBaseInfo::_new(ctx, at(40, column)),
        make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(40, column)), folded(functor), functor),
        eTree::makeList(ctx, arguments));
  }
  Lines check(const eTypeExpression* type, const eFlow* f) {
    link_eFlowPattern(linker, types({type}), make<eFlowPattern::flowPattern>(ctx, eTree::makeList(ctx, {f})));
    return linkerMessages();
  }
  static const eMemberDeclaration* declarationOf(const eFlow* f) {
    return f->as<eFlow::compound>()->functor->info->_tryGetMemberDeclaration();
  }
};

TEST_F(flowPatternLinkingTest, NumericArgumentTakesNoCompoundFlow) {
  EXPECT_EQ(check(integer(), flow(u"f", {in()})), Lines{"243 40 Illegal flow pattern 'f(i)'"});
}

TEST_F(flowPatternLinkingTest, FunctorOfAnotherArity) {
  const M* d = compound(u"d", {{u"f", integers(2)}});
  const eFlow* wrong = flow(u"f", {in()}, 7);
  EXPECT_EQ(check(named(d), wrong), Lines{"244 40 The functor 'f/1->' does not belong to the domain 'd'"});
  EXPECT_EQ(declarationOf(wrong), nullptr);
}

TEST_F(flowPatternLinkingTest, TypeVariableTakesNoCompoundFlow) {
  EXPECT_EQ(check(variableType(u"T"), flow(u"f", {in()})),
            Lines{"222 40 The compound flow 'f(i)' is illegal for the type 'T'"});
}

TEST_F(flowPatternLinkingTest, NestedFlowsAgainstActualArguments) {
  // e{X} = g(X); d = f(integer, integer) ; f(e{d}).
  const eTypeVariable* x = typeVariable(u"X", true);
  const M* e = compound(u"e", {{u"g", types({make<T::typeVariable>(ctx, x)})}}, eTree::makeList(ctx, {x}));
  const M* d = compound(u"d", {{u"f", integers(2)}});
  const M* synonym = domainOf(global, u"s", named(d));
  synonym->as<M::domain>()->info->setSynonymType(named(d));
  // Through the synonym: the functor is found and recorded.
  const eFlow* direct = flow(u"f", {in(), in()});
  EXPECT_EQ(check(named(synonym), direct), Lines{});
  EXPECT_NE(declarationOf(direct), nullptr);
  // g(f(i, i)) for e{d}: the nested flow meets d; g(f(i)) reports c244.
  const eFlow* inner = flow(u"f", {in(), in()}, 9);
  EXPECT_EQ(check(applied(e, types({named(d)})), flow(u"g", {inner})), Lines{});
  EXPECT_NE(declarationOf(inner), nullptr);
  EXPECT_EQ(check(applied(e, types({named(d)})), flow(u"g", {flow(u"f", {in()}, 9)})),
            Lines{"244 40 The functor 'f/1->' does not belong to the domain 'd'"});
}

TEST_F(flowPatternLinkingTest, OnlyLeadingArgumentsAreChecked) {
  link_eFlowPattern(linker, types({integer(), integer()}),
                    make<eFlowPattern::flowPattern>(ctx, eTree::makeList(ctx, {in()})));
  link_eFlowPattern(linker, types({integer()}), make<eFlowPattern::allIn>(ctx, at(40, 1)));
  EXPECT_TRUE(linkerMessages().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing
