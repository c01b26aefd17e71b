// The member items: predicates, functors, facts, domains and constants.
#include <gtest/gtest.h>

#include "symbolAtlas/debClauseInfoImpl.h"
#include "symbolAtlas/debConstantInfoImpl.h"
#include "symbolAtlas/debDomainInfoImpl.h"
#include "symbolAtlas/debFunctorInfoImpl.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using namespace browseCommonTypes;
using bitMaps = itemInfo::bitMaps;
using section = itemInfo::browseZarnikSection;

std::shared_ptr<debScopeInfo> scopeOfKind(scopeKind kind, std::u16string name = u"s") {
  return debScopeInfoImpl::_new(std::move(name), {}, kind, {}, u"s.zar", u"unit");
}

TEST(DebPredicateInfo, SectionFromThePredicateBits) {
  struct sectionCase {
    predBits bits;
    arity count;
    section expected;
  };
  auto scope = scopeOfKind(scopeKinds::interface);
  for (sectionCase c : {sectionCase{0x40, 2, section::s_properties}, sectionCase{0x50, 2, section::s_others},
                        sectionCase{0xD0, 1, section::s_properties}, sectionCase{0xD0, 2, section::s_others},
                        sectionCase{0x44, 1, section::s_others}, sectionCase{0x01, 0, section::s_predicates}})
    EXPECT_EQ(debPredicateInfoImpl::_new(u"p", c.bits, c.count, {}, scope)->section(), c.expected)
        << std::hex << int{c.bits} << " arity " << c.count;
}

TEST(DebPredicateInfo, TestsOfThePredicateBits) {
  auto scope = scopeOfKind(scopeKinds::interface);
  auto bits = [&](predBits b) { return debPredicateInfoImpl::_new(u"p", b, 1, {}, scope); };
  EXPECT_FALSE(bits(0x10)->isWrapConstructor());
  EXPECT_TRUE(bits(0x12)->isWrapConstructor());
  EXPECT_TRUE(bits(0x12)->isInternal());
  EXPECT_FALSE(bits(0x80)->isReadAndWriteProperty());
  EXPECT_TRUE(bits(0xC0)->isReadAndWriteProperty());
  EXPECT_TRUE(bits(0x01)->isObject());
  EXPECT_TRUE(bits(0x02)->isConstructor());
  EXPECT_TRUE(bits(0x08)->hasEllipsis());
  EXPECT_TRUE(bits(0x40)->isProperty());
  EXPECT_TRUE(bits(0x00)->canHaveDefintion());
  EXPECT_EQ(bits(0x00)->arity(), 1);
}

TEST(DebPredicateInfo, ArgumentsReturnAndSynonym) {
  auto p = debPredicateInfoImpl::_new(u"p", 0, 3, {}, scopeOfKind(scopeKinds::interface));
  EXPECT_FALSE(p->hasReturn());
  p->addArgument(u"A", typeName{u"", 0, u"integer", 0}, 1);
  p->addArgument(u"B", typeVariable{u"T"}, 2);
  EXPECT_FALSE(p->hasReturn());
  p->addArgument(u"R", typeName{u"", 0, u"string", 0}, returnFlow);
  EXPECT_TRUE(p->hasReturn());
  ASSERT_EQ(p->getArgument_nd().size(), 3u);
  EXPECT_EQ(p->getArgument_nd()[1], (flowArgument{u"B", typeVariable{u"T"}, 2}));

  EXPECT_FALSE(p->_tryGetSynonymType());
  p->addSynonymType(typeVariable{u"X"});
  auto e = testing::runTimeErrorOf([&] { p->addSynonymType(typeVariable{u"Y"}); });
  EXPECT_EQ(e.code(), 311u);
  EXPECT_EQ(p->_tryGetSynonymType(), typeExpression(typeVariable{u"X"}));
}

TEST(DebPredicateInfo, DefiningClauseInItsImplementation) {
  auto implementation = scopeOfKind(scopeKinds::classImplementation);
  auto clause = debClauseInfoImpl::_new(u"run", 0, 0, 0, 1, {}, {}, {}, implementation);
  implementation->insertClauseMember(u"run", clause);
  auto local = debPredicateInfoImpl::_new(u"Run", 0, 1, {}, implementation);
  EXPECT_EQ(local->_tryGetDefinition_fromOwnScope(), clause);
  EXPECT_FALSE(debPredicateInfoImpl::_new(u"run", 0, 2, {}, implementation)->_tryGetDefinition_fromOwnScope());

  auto declaration = scopeOfKind(scopeKinds::classDeclaration);
  declaration->insertClauseMember(u"run", debClauseInfoImpl::_new(u"run", 0, 0, 0, 1, {}, {}, {}, declaration));
  EXPECT_FALSE(debPredicateInfoImpl::_new(u"run", 0, 1, {}, declaration)->_tryGetDefinition_fromOwnScope());
}

TEST(DebFunctorInfo, ArgumentsByIndex) {
  auto scope = scopeOfKind(scopeKinds::interface);
  auto domain = debDomainInfoImpl::_new(u"shape", {}, 1, {}, scope);
  auto functor = debFunctorInfoImpl::_new(u"box", {7, 8}, domain, 5);
  functor->addArgument(u"x", typeName{u"", 0, u"real", 0});
  functor->addArgument(u"y", typeVariable{u"T"});
  EXPECT_EQ(functor->_getArgumentName(0), u"x");
  EXPECT_EQ(functor->_getArgumentName(1), u"y");
  EXPECT_EQ(functor->_getArgumentName(2), u"");
  EXPECT_EQ(functor->_getArgumentName(-1), u"");
  EXPECT_EQ(functor->_tryGetArgumentType(1), typeExpression(typeVariable{u"T"}));
  EXPECT_FALSE(functor->_tryGetArgumentType(2));
  EXPECT_EQ(functor->arity(), 2);
  EXPECT_EQ(functor->getArgument_nd().size(), 2u);
  EXPECT_EQ(functor->_getDomain(), domain);
  EXPECT_EQ(functor->_getFNo(), 5u);
  EXPECT_EQ(functor->scopeInfo(), scope);
  EXPECT_EQ(functor->section(), section::s_others);
  EXPECT_EQ(functor->bitMap(), bitMaps::bitmap_functor);
  auto local = debFunctorInfoImpl::_new(
      u"box", {}, debDomainInfoImpl::_new(u"d", {}, 1, {}, scopeOfKind(scopeKinds::classImplementation)), 0);
  EXPECT_EQ(local->bitMap(), bitMaps::bitmap_functor_cl);
}

TEST(DebDomainInfo, KindsSectionsAndBitmaps) {
  auto declaration = scopeOfKind(scopeKinds::classDeclaration);
  auto implementation = scopeOfKind(scopeKinds::classImplementation);
  auto internalFacts = debDomainInfoImpl::_new(u"d", {}, 0x82, {}, declaration);
  EXPECT_EQ(internalFacts->_getDomainKind(), 2);
  EXPECT_TRUE(internalFacts->isDatabaseDom(false));
  EXPECT_FALSE(internalFacts->isDatabaseDom(true));
  EXPECT_EQ(internalFacts->isDatabaseDom(), false);
  EXPECT_EQ(internalFacts->bitMap(), bitMaps::bitmap_factsdb);
  EXPECT_EQ(internalFacts->section(), section::s_others);

  auto classFacts = debDomainInfoImpl::_new(u"d", {}, 0x02, {}, declaration);
  EXPECT_EQ(classFacts->section(), section::s_facts);
  auto objectFacts = debDomainInfoImpl::_new(u"d", {}, 0x04, {}, declaration);
  EXPECT_EQ(objectFacts->section(), section::s_facts);
  EXPECT_EQ(objectFacts->isDatabaseDom(), true);
  EXPECT_EQ(objectFacts->bitMap(), bitMaps::bitmap_factsdb_obj);

  auto ownPredicates = debDomainInfoImpl::_new(u"d", {}, 0x06, {}, declaration);
  EXPECT_EQ(ownPredicates->section(), section::s_domains);
  EXPECT_TRUE(ownPredicates->isZarnikPredicateDomain());
  EXPECT_TRUE(ownPredicates->isPredicateDomain());
  EXPECT_FALSE(ownPredicates->isDatabaseDom());
  EXPECT_EQ(ownPredicates->bitMap(), bitMaps::bitmap_domains_cl);
  EXPECT_EQ(debDomainInfoImpl::_new(u"d", {}, 0x06, {}, implementation)->bitMap(), bitMaps::bitmap_domains);

  auto otherPredicates = debDomainInfoImpl::_new(u"d", {}, 0x07, {}, declaration);
  EXPECT_TRUE(otherPredicates->isPredicateDomain());
  EXPECT_FALSE(otherPredicates->isZarnikPredicateDomain());
  otherPredicates->addPredicateDomainArgument(u"X", typeVariable{u"T"}, 1);
  EXPECT_EQ(otherPredicates->getPredicateDomainArgument_nd(),
            (std::vector<flowArgument>{{u"X", typeVariable{u"T"}, 1}}));
}

TEST(DebDomainInfo, FunctorsAreNumberedFromOne) {
  auto scope = scopeOfKind(scopeKinds::interface);
  auto domain = debDomainInfoImpl::_new(u"shape", {}, 1, {}, scope);
  auto list = debFunctorInfoImpl::_new(u"list", {}, domain, 0);
  auto tree = debFunctorInfoImpl::_new(u"tree", {}, domain, 9);
  domain->addFunctor(list);
  domain->addFunctor(tree);
  EXPECT_EQ(domain->_tryGetFunctor(1), list) << "whatever the functor's own number";
  EXPECT_EQ(domain->_tryGetFunctor(2), tree);
  EXPECT_FALSE(domain->_tryGetFunctor(0));
  EXPECT_FALSE(domain->_tryGetFunctor(9));
  EXPECT_EQ(domain->_tryGetNamedFunctor(u"LIST"), list);
  EXPECT_FALSE(domain->_tryGetNamedFunctor(u"lists"));
  EXPECT_EQ(domain->_getFunctor_nd(), (std::vector<std::shared_ptr<debFunctorInfo>>{list, tree}));

  // Facts are the functors seen as facts; a plain functor is not one.
  auto e = testing::runTimeErrorOf([&] { domain->_getFact_nd(); });
  EXPECT_EQ(e.code(), 306u);
  EXPECT_EQ(e.description(),
            u"Invalid object conversion from 'zrk::debFunctorInfoImpl': unsupported interface 'zrk::debFactInfo'");
}

TEST(DebDomainInfo, BasicDomain) {
  auto scope = scopeOfKind(scopeKinds::classDeclaration);
  auto generic = debDomainInfoImpl::_new(u"pair", {u"A", u"B"}, 1, {}, scope);
  EXPECT_EQ(generic->arity(), 2);
  EXPECT_EQ(generic->tryGetBasicDomain(), (typeName{u"s", 0, u"pair", 2}));
  EXPECT_EQ(generic->_getTypeParameters(), (std::vector<typeParameter>{u"A", u"B"}));

  auto synonym = debDomainInfoImpl::_new(u"number", {}, 1, {}, scope);
  synonym->addSynonymDomain2(typeVariable{u"T"});
  EXPECT_FALSE(synonym->tryGetBasicDomain());
  synonym->addSynonymDomain2(typeName{u"core", 0, u"integer", 0});
  EXPECT_EQ(synonym->tryGetBasicDomain(), (typeName{u"core", 0, u"integer", 0}));
  EXPECT_EQ(synonym->_tryGetSynonymDomain(), typeExpression(typeName{u"core", 0, u"integer", 0}));
}

TEST(DebFactInfo, FactsOfADomain) {
  auto scope = scopeOfKind(scopeKinds::classImplementation);
  auto db = debDomainInfoImpl::_new(u"db", {}, 4, {}, scope);
  auto count = debFactInfoImpl::_new(u"count", 4, true, false, {}, 0, db);
  count->addArgument(u"N", typeName{u"", 0, u"integer", 0});
  auto seen = debFactInfoImpl::_new(u"seen", 1, false, true, {}, 1, db);
  db->addFunctor(count);
  db->addFunctor(seen);
  EXPECT_TRUE(count->isFactVariable());
  EXPECT_FALSE(seen->isFactVariable());
  EXPECT_EQ(count->factMode(), 4);
  EXPECT_EQ(count->_getName2BrowsePane(), u"count/1");
  EXPECT_EQ(count->bitMap(), bitMaps::bitmap_factsdb_obj);
  EXPECT_EQ(seen->bitMap(), bitMaps::bitmap_factsdb);
  EXPECT_TRUE(count->isObject());
  EXPECT_FALSE(seen->isObject());
  EXPECT_TRUE(seen->isProperty());
  EXPECT_EQ(db->_getFact_nd(), (std::vector<std::shared_ptr<debFactInfo>>{count, seen}));
}

TEST(DebConstantInfo, TypeAndBitmap) {
  auto c = debConstantInfoImpl::_new(u"pi", typeName{u"", 0, u"real", 0}, {}, scopeOfKind(scopeKinds::interface));
  EXPECT_EQ(c->_getTypeInfo(), typeExpression(typeName{u"", 0, u"real", 0}));
  EXPECT_EQ(c->section(), section::s_constants);
  EXPECT_EQ(c->bitMap(), bitMaps::bitmap_constant_cl);
  EXPECT_EQ(c->bitmapString(), u"constant");
  auto local = debConstantInfoImpl::_new(u"pi", typeName{}, {}, scopeOfKind(scopeKinds::classImplementation));
  EXPECT_EQ(local->bitMap(), bitMaps::bitmap_constant);
  EXPECT_EQ(local->bitmapString(), u"local constant");
}

}  // namespace
}  // namespace zrk
