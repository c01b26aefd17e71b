// What domain names stand for: unique types, synonyms, sub-domains, and
// cycles of synonyms (c211).
#include <gtest/gtest.h>

#include "compiler/Semantics/TypeLinking/subAndSynonymChecker.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/Texts/typeTexts.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class subAndSynonymCheckerTest : public linkTest {
 protected:
  subAndSynonymCheckerTest() { linker.initiate(cu); }
  // A type naming the declared domain (linked as linking would).
  const eTypeExpression* refers(const M* domain, uint32_t line) {
    const eTypeName* name = typeName(eTools::getMemberInfo(domain)->originalName(), line);
    name->info->setDeclaration(domain);
    return make<T::typeName>(ctx, name);
  }
  // A type name whose declaration is set later.
  const eTypeName* pending(std::u16string_view name, uint32_t line) { return typeName(name, line); }
  static std::string kind(const M* domain) {
    const eDomainInfo* d = domainOf(domain);
    if (d->_tryGetSuperType()) return "sub:" + toUtf8Lossy(eTools::typeExpression2Message(d->_tryGetSuperType()));
    if (d->_tryGetSynonymType())
      return "synonym:" + toUtf8Lossy(eTools::typeExpression2Message(d->_tryGetSynonymType()));
    if (d->isUnfolded_dt()) return "unique";
    return "none";
  }
  void resolve(const M* domain) { subAndSynonymChecker::resolveSubAndSynonyms(linker, domain); }
  eClassDeclaration& c = classDecl(u"c", {}, 2);
};

TEST_F(subAndSynonymCheckerTest, DomainsBecomeSubDomainsSynonymsOrUniqueTypes) {
  const M* sub = domainIn(c, u"age", refers(builtinInteger, 10), 10);
  const M* subOfSub = domainIn(c, u"young", refers(sub, 11), 11);
  const M* generic = domainIn(c, u"g", refers(builtinInteger, 12), 12,
                              makeList(ctx.arena(), {variable(u"T", false, 12)->as<T::typeVariable>()->variable}));
  const M* compound = domainIn(c, u"k", make<T::compoundType>(ctx, List<const M*>{}, eTree::noTerm()), 13);
  for (const M* d : {subOfSub, sub, generic, compound, builtinInteger}) resolve(d);
  EXPECT_EQ(kind(sub), "sub:_builtIn::integer");
  EXPECT_EQ(kind(subOfSub), "sub:c::age");
  EXPECT_EQ(kind(generic), "synonym:_builtIn::integer");
  EXPECT_EQ(kind(compound), "unique");
  EXPECT_EQ(kind(builtinInteger), "unique");
  EXPECT_TRUE(codes().empty());
}

TEST_F(subAndSynonymCheckerTest, ASynonymOfASynonymIsStoredUnfolded) {
  const eTypeName* toSecond = pending(u"second", 10);
  const M* first = domainIn(c, u"first", make<T::typeName>(ctx, toSecond), 10,
                            makeList(ctx.arena(), {variable(u"T", false, 10)->as<T::typeVariable>()->variable}));
  const M* second = domainIn(c, u"second", refers(builtinInteger, 11), 11,
                             makeList(ctx.arena(), {variable(u"U", false, 11)->as<T::typeVariable>()->variable}));
  toSecond->info->setDeclaration(second);
  resolve(first);
  EXPECT_EQ(kind(first), "synonym:_builtIn::integer");
  EXPECT_EQ(kind(second), "synonym:_builtIn::integer");
}

TEST_F(subAndSynonymCheckerTest, ACycleOfSynonymsIsReportedOnceAtTheDomainReEntered) {
  const eTypeName* toD2 = pending(u"d2", 10);
  const eTypeName* toD1 = pending(u"d1", 11);
  const M* d1 = domainIn(c, u"d1", make<T::typeName>(ctx, toD2), 10);
  const M* d2 = domainIn(c, u"d2", make<T::typeName>(ctx, toD1), 11);
  toD2->info->setDeclaration(d2);
  toD1->info->setDeclaration(d1);
  resolve(d1);
  resolve(d2);
  EXPECT_EQ(reports(), (std::vector<reported>{{211, "Recursive declaration 'd1'", 10, {}}}));
  EXPECT_TRUE(domainOf(d1)->errorFlag());
  EXPECT_EQ(kind(d1), "none");
  EXPECT_EQ(kind(d2), "synonym:c::d1");
  // A later domain naming the erroneous one reports it again.
  const M* d3 = domainIn(c, u"d3", refers(d1, 12), 12);
  resolve(d3);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{211, 211}));
}

TEST_F(subAndSynonymCheckerTest, UnfoldingACompoundTypeIsAnInternalError) {
  const eTypeExpression* compound = make<T::compoundType>(ctx, List<const M*>{}, eTree::noTerm());
  EXPECT_ANY_THROW(subAndSynonymChecker::_unfoldSynonymType(linker, compound));
  EXPECT_EQ(codes(), (std::vector<uint32_t>{98}));
}

}  // namespace
}  // namespace zrk::compiler::testing
