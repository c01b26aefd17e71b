// Interface definitions: kind and external name, the ordered predicates,
// the "from" sections, the interface domain and the look-up through the
// supports.
#include "compiler/eTree/Scope/tests/classScopeFixture.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"

namespace zrk::compiler::testing {
namespace {

class interfaceDefinitionTest : public classScopeTest {
 protected:
  std::vector<std::u16string> ordered(const eInterfaceDefinition& i) {
    std::vector<std::u16string> names;
    for (const ePredicateInfo* p : i.getOrderedPredicate_nd()) names.emplace_back(p->originalName());
    return names;
  }
  using names = std::vector<std::u16string>;
};

TEST_F(interfaceDefinitionTest, KindAndExternalName) {
  eInterfaceDefinition& i = newInterface(u"Shape", path({u"\\", u"geo"}));
  EXPECT_EQ(i.kindString(), u"interface");
  EXPECT_TRUE(i.isInterface());
  EXPECT_EQ(i.isInterfaceDefinition(), &i);
  EXPECT_EQ(i.isClassDeclaration(), nullptr);
  EXPECT_EQ(i.isClassImplementation(), nullptr);
  EXPECT_FALSE(i.membersAreLocal());
  EXPECT_TRUE(i.eScope::isInterface);
  EXPECT_EQ(i.gen_getExternalName(), u"interface$" + i.message());
  EXPECT_EQ(i.gen_getExternalName(), u"interface$geo\\Shape");

  eInterfaceDefinition& generic =
      newInterface(u"list", {}, {}, false, eTree::makeList(ctx, {parameter(u"E")}));
  EXPECT_EQ(generic.gen_getExternalName(), u"interface$list{@E}");
}

TEST_F(interfaceDefinitionTest, MonitorKindAndSealed) {
  eInterfaceDefinition& plain = newInterface(u"p");
  eInterfaceDefinition& monitor = newInterface(u"m", {}, {}, true);
  EXPECT_EQ(plain.tryGetMonitorKind(), std::nullopt);
  EXPECT_EQ(monitor.tryGetMonitorKind(), eMemberKind::objectMember);
  EXPECT_EQ(plain.isSealed(), nullptr);
  attribute* sealed = marker<sealedAttribute>(u"sealed");
  eInterfaceDefinition& s = newInterface(u"s", {}, eTree::makeList(ctx, {sealed}));
  EXPECT_EQ(s.isSealed(), sealed);
}

TEST_F(interfaceDefinitionTest, OrderedPredicatesAndProgramPoints) {
  eInterfaceDefinition& i = newInterface(u"i");
  i.addMember_withCheck(predicate(i, u"p", 0));
  i.addMember_withCheck(constant(i, u"c"));
  i.addMember_withCheck(predicate(i, u"q", 1));
  const M* r = property(i, u"r");
  i.addMember_withCheck(r);
  // A predicate with the program-point attribute: left out.
  const M* pp = make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(12, 1), 0, folded(u"pp"), u"pp", i, predicateType(0),
                                                             eMemberKind::objectMember,
                                                             eTree::makeList(ctx, {marker<programPointAttribute>(u"programPoint")})));
  i.addMember_withCheck(pp);
  EXPECT_EQ(ordered(i), (names{u"p", u"q", u"r"}));
  EXPECT_EQ(i.getOrderedPredicate_nd()[2], r->as<M::property>()->info->_getImplementationPredicateInfo());

  // The support predicate of pp stays; q, whose arrow type gained an
  // implicit program-point argument, goes.
  const M* support = i.addProgramPointSupportPredicate(pp);
  EXPECT_EQ(ordered(i), (names{u"p", u"q", u"r", u"pp_explicit"}));
  eTools::getArrowTypeInfo(ctx, infoOf(i.getMemberDeclaration_nd(folded(u"q"), 1)[0]).type())
      ->hasImplicitProgramPointArgument(true);
  i.maybeUpdateOrderedPredicates();
  EXPECT_EQ(ordered(i), (names{u"p", u"r", u"pp_explicit"}));
  EXPECT_EQ(i.getOrderedPredicate_nd()[2], &infoOf(support));
}

TEST_F(interfaceDefinitionTest, FromSections) {
  eInterfaceDefinition& i = newInterface(u"i");
  eInterfaceDefinition& source = newInterface(u"source");
  auto from = [&](bool predicates) -> const ePredicatesOrPropertiesFrom* {
    if (predicates) return make<ePredicatesOrPropertiesFrom::predicatesFrom>(ctx, refer(source), List<const ePredicateResolution*>{});
    return make<ePredicatesOrPropertiesFrom::propertiesFrom>(ctx, refer(source), List<const ePredicateResolution*>{});
  };
  const ePredicatesOrPropertiesFrom* p1 = from(true);
  const ePredicatesOrPropertiesFrom* q1 = from(false);
  const ePredicatesOrPropertiesFrom* p2 = from(true);
  for (auto* e : {p1, q1, p1, p2}) i.addPredicatesOrPropertiesFrom(e);
  EXPECT_EQ(i.getPredicatesFromList(), (std::vector{p1, p1, p2}));
  EXPECT_EQ(i.getPropertiesFromList(), (std::vector{q1}));
  i.deletePredicatesOrPropertiesFrom(p1);
  EXPECT_EQ(i.getPredicatesOrPropertiesFrom_nd(), (std::vector{q1, p2})) << "both copies of p1 go, p2 is another value";
  i.updatePredicatesOrPropertiesFromList([&](const ePredicatesOrPropertiesFrom* e) { return e == q1 ? p1 : e; });
  EXPECT_EQ(i.getPredicatesOrPropertiesFrom_nd(), (std::vector{p1, p2}));
}

TEST_F(interfaceDefinitionTest, InterfaceDomain) {
  eInterfaceDefinition& i = newInterface(u"i");
  EXPECT_EQ(i.tryGetInterfaceDomain(), nullptr);
  EXPECT_TRUE(runTimeErrorOf([&] { i.getInterfaceDomain(); }));
  const M* d = domainOf(i, u"i", integer());
  i.setInterfaceDomain(d);
  EXPECT_EQ(i.getInterfaceDomain(), d);
}

TEST_F(interfaceDefinitionTest, LookUpThroughTheSupports) {
  eInterfaceDefinition& base = newInterface(u"base");
  base.addMember_withCheck(predicate(base, u"p", 0, 11));
  base.addMember_withCheck(constant(base, u"k", 12));
  eInterfaceDefinition& i = newInterface(u"i");
  i.addSupportedInterface(refer(base));
  i.addMember_withCheck(predicate(i, u"own", 0, 13));
  EXPECT_EQ(lines(i.lookUp(ident(u"p", 0))), (std::vector<uint32_t>{11}));
  EXPECT_EQ(lines(i.lookUp(ident(u"own", 0))), (std::vector<uint32_t>{13}));
  // Qualified: own members and the supports' predicates and properties only.
  auto qualified = [&](std::u16string_view name, int32_t arity, lookUpKind kind) {
    std::vector<const eMemberDeclaration*> found;
    for (const declSubst* ds : i.lookUpDS_qualified_internal(none(), silent(name, arity, kind))) found.push_back(ds->member);
    return lines(found);
  };
  EXPECT_EQ(qualified(u"p", 0, call()), (std::vector<uint32_t>{11}));
  EXPECT_EQ(qualified(u"k", -1, lookUpKind::constant()), (std::vector<uint32_t>{}));
  EXPECT_EQ(lines(i.lookUp(ident(u"k", -1, lookUpKind::constant()))), (std::vector<uint32_t>{12}));
}

}  // namespace
}  // namespace zrk::compiler::testing
