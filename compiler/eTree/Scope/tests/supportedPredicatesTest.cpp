// How an implementation provides its interface predicates, the first
// clauses of implemented members, the renaming resolutions that hide an
// interface predicate in look-up, and the qualified look-up.
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class supportedPredicatesTest : public classScopeTest {
 protected:
  // Interface i with p/0 and q/0, class c constructing it, parent class
  // with p/0 and r/0, implementation c of c inheriting parent.
  void SetUp() override {
    i = &newInterface(u"i");
    p = predicate(*i, u"p", 0, 11, false, eMemberKind::objectMember);
    q = predicate(*i, u"q", 0, 12, false, eMemberKind::objectMember);
    i->addMember_withCheck(p);
    i->addMember_withCheck(q);
    d = &newClass(u"c", i);
    parent = &newClass(u"parent");
    parentP = predicate(*parent, u"p", 0, 21);
    parentR = predicate(*parent, u"r", 0, 22);
    parent->addMember_withCheck(parentP);
    parent->addMember_withCheck(parentR);
    c = &newImplementation(u"c");
    c->setClassDeclaration(*d);
    c->addInheritedClass(refer(*parent));
  }
  std::vector<uint32_t> found(const declSubstList& list) {
    std::vector<const eMemberDeclaration*> members;
    for (const declSubst* ds : list) members.push_back(ds->member);
    return lines(members);
  }

  eInterfaceDefinition* i = nullptr;
  eClassDeclaration* d = nullptr;
  eClassDeclaration* parent = nullptr;
  C* c = nullptr;
  const M* p = nullptr;
  const M* q = nullptr;
  const M* parentP = nullptr;
  const M* parentR = nullptr;
};

TEST_F(supportedPredicatesTest, TheFirstClassificationStays) {
  c->addSupportedPredicate_Implemented(p);
  ePredicateInfo& local = c->getInfoForImplementedInterfacePredicate(p);
  EXPECT_NE(&local, &infoOf(p));
  EXPECT_EQ(&local.ownScope(), static_cast<eScope*>(c));
  c->addSupportedPredicate_Inherited(p, *parent);
  c->addSupportedPredicate_Implemented(p);
  EXPECT_TRUE(c->isSupportedPredicateImplemented(infoOf(p)));
  EXPECT_EQ(&c->getInfoForImplementedInterfacePredicate(p), &local) << "no second local copy";
  EXPECT_EQ(c->tryGetInheritedPredicateProperties(infoOf(p)), std::nullopt);
  EXPECT_EQ(c->getImplementedSupportedPredicateReferedEntity(infoOf(p)), local._gen_GetReferedEntity());
  EXPECT_TRUE(c->getInheritedSupportedPredicate_nd().empty());

  // The local copy takes what later phases computed for p.
  infoOf(p).setNormalizedType(predicateType(0));
  c->gen_PrepareInfoForImplementedInterfacePredicates();
  EXPECT_EQ(local._tryGetNormalizedType(), infoOf(p)._tryGetNormalizedType());
}

TEST_F(supportedPredicatesTest, InheritedWithAndWithoutResolution) {
  c->addSupportedPredicate_Inherited(p, *parent);
  c->addSupportedPredicate_InheritedByResolution(q, *parent, parentR);
  auto plain = c->tryGetInheritedPredicateProperties(infoOf(p));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->declaration, parent);
  EXPECT_EQ(plain->provider, &infoOf(p));
  EXPECT_FALSE(plain->byResolution);
  auto resolved = c->tryGetInheritedPredicateProperties(infoOf(q));
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->provider, &infoOf(parentR));
  EXPECT_TRUE(resolved->byResolution);
  auto inherited = c->getInheritedSupportedPredicate_nd();
  ASSERT_EQ(inherited.size(), 2u);
  EXPECT_EQ(inherited[0].first, &infoOf(p));
  EXPECT_EQ(inherited[1].first, &infoOf(q));
  EXPECT_TRUE(c->isRenamedFrom(q, parentR));
  EXPECT_FALSE(c->isRenamedFrom(p, parentP));
  EXPECT_FALSE(c->isSupportedPredicateImplemented(infoOf(q)));
  EXPECT_EQ(text(internalErrorOf([&] { c->getImplementedSupportedPredicateReferedEntity(infoOf(q)); })),
            "Internal error: eClassImplementation::getImplementedSupportedPredicateReferedEntity: Implemented "
            "interface predicate not found: i::q/0");
}

TEST_F(supportedPredicatesTest, RetiredPredicatesAndPropertiesAreClassifiedAsTheirPredicate) {
  const M* old = make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(13, 1), 0, folded(u"old"), u"old", *i,
                                                              predicateType(0), eMemberKind::objectMember,
                                                              eTree::makeList(ctx, {retiredAttribute()})));
  c->addSupportedPredicate_Implemented(old);
  EXPECT_EQ(c->tryGetSupportedPredicateAttributes(infoOf(old)), std::nullopt);
  EXPECT_FALSE(internalErrorOf([&] { c->getImplementedSupportedPredicateReferedEntity(infoOf(old)); }).empty());

  const M* r = property(*i, u"size");
  c->addSupportedPredicate_Implemented(r);
  ePredicateInfo* implementing = r->as<M::property>()->info->_getImplementationPredicateInfo();
  EXPECT_TRUE(c->isSupportedPredicateImplemented(*implementing));
}

TEST_F(supportedPredicatesTest, FirstClauses) {
  eClauseInfo* first = eClauseInfo::_new(ctx, at(70, 1));
  eClauseInfo* second = eClauseInfo::_new(ctx, at(71, 1));
  EXPECT_EQ(c->tryGetImplementedMemberFirstClause(p), nullptr);
  c->registerFirstClauseForMemberImplementation(p, first);
  c->registerFirstClauseForMemberImplementation(p, second);
  EXPECT_EQ(c->tryGetSupportedPredicateFirstClause(p), first);
  EXPECT_EQ(c->tryGetImplementedMemberFirstClause(p), first);
  const M* local = predicate(*c, u"local", 0, 30);
  c->registerFirstClauseForMemberImplementation(local, first);
  c->registerFirstClauseForMemberImplementation(local, second);
  EXPECT_EQ(c->tryGetImplementedMemberFirstClause(local), second) << "kept on the member, replaced";
  EXPECT_EQ(c->tryGetSupportedPredicateFirstClause(local), nullptr);
}

TEST_F(supportedPredicatesTest, ARenamingResolutionToASameNamedMemberHidesTheInterfaceMember) {
  EXPECT_EQ(found(c->lookUpDS_internal(none(), silent(u"p", 0))), (std::vector<uint32_t>{11, 21}))
      << "without the resolution both are found";
  c->addSupportedPredicate_InheritedByResolution(p, *parent, parentP);
  EXPECT_EQ(found(c->lookUpDS_internal(none(), silent(u"p", 0))), (std::vector<uint32_t>{21}));
  EXPECT_EQ(lines(c->lookUp(ident(u"p", 0))), (std::vector<uint32_t>{21}));
  EXPECT_TRUE(collected().empty()) << "no ambiguity";
  // Found without the member it is resolved to: kept.
  c->addSupportedPredicate_InheritedByResolution(q, *parent, parentR);
  EXPECT_EQ(found(c->lookUpDS_internal(none(), silent(u"q", 0))), (std::vector<uint32_t>{12}));
}

TEST_F(supportedPredicatesTest, LookUpOrderAndQualifiedLookUp) {
  c->addMember_withCheck(factVariable(*c, u"o", eMemberKind::objectMember, 31));
  c->addMember_withCheck(factVariable(*c, u"k", eMemberKind::classMember, 32));
  d->addMember_withCheck(predicate(*d, u"k", 0, 33));
  lookUpKind any = lookUpKind::nodomain(returnKind::noMatterReturnKind, parenthesesKind::noMatterParenthesKind,
                                        isObjectKind::noMatterIsObject);
  EXPECT_EQ(found(c->lookUpDS_inScopeOnly(none(), silent(u"k", -1, any))), (std::vector<uint32_t>{33, 32}))
      << "the declaration's members first";
  EXPECT_EQ(found(c->lookUpDS_inscope_and_supports(none(), silent(u"k", -1, any))), (std::vector<uint32_t>{32, 33}));
  EXPECT_EQ(found(c->lookUpDS_qualified_internal(none(), silent(u"o", -1, any))), (std::vector<uint32_t>{}))
      << "no object fact variables";
  EXPECT_EQ(found(c->lookUpDS_qualified_internal(none(), silent(u"k", -1, any))), (std::vector<uint32_t>{32, 33}));
  EXPECT_EQ(found(c->lookUpDS_constructionInterface(none(), silent(u"q", 0))), (std::vector<uint32_t>{12}));
  EXPECT_EQ(found(c->lookUpDS_inheritedScope(none(), silent(u"r", 0))), (std::vector<uint32_t>{22}));

  C& module = newImplementation(u"parent");
  module.setClassDeclaration(*parent);
  EXPECT_TRUE(module.lookUpDS_constructionInterface(none(), silent(u"q", 0)).empty());
  C& unlinked = newImplementation(u"x");
  EXPECT_FALSE(internalErrorOf([&] { unlinked.lookUpDS_qualified_internal(none(), silent(u"k", -1, any)); }).empty());
}

}  // namespace
}  // namespace zrk::compiler::testing
