// The look-up of an object member selector in the object types a receiver
// may have: intersection with one substitution per type, the members that
// cannot be selected from an object, and nothing found.
#include "compiler/eTree/Scope/scope.h"
#include "compiler/eTree/Scope/tests/scopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class objectTypeLookUpTest : public scopeTest {
 protected:
  const eSelector* selector(std::u16string_view name) {
    return make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(40, 7)), folded(name), name);
  }
  std::vector<scope::declSubstL> lookUp(std::vector<const eTypeExpression*> types, std::u16string_view name,
                                        int32_t arity) {
    return scope::lookUpInObjectTypes(ctx, &unit, types, selector(name), arity, true);
  }
  trialScope& base = newScope(u"i", scopeKind::interface);
  trialScope& x = newScope(u"x", scopeKind::interface);
  trialScope& y = newScope(u"y", scopeKind::interface);
};

TEST_F(objectTypeLookUpTest, OnlyMembersEveryTypeOffersAreFound) {
  base.addMember(predicate(base, u"p", 0, 11, false, eMemberKind::objectMember));
  y.addMember(predicate(y, u"q", 0, 12, false, eMemberKind::objectMember));
  x.addSupportedInterface(refer(base));
  y.addSupportedInterface(refer(base));
  auto found = lookUp({x.mkObjectType(), y.mkObjectType()}, u"p", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(lines({found[0].member}), std::vector<uint32_t>{11});
  EXPECT_EQ(found[0].substitutions.size(), 2u);
  EXPECT_TRUE(collected().empty());

  EXPECT_TRUE(lookUp({x.mkObjectType(), y.mkObjectType()}, u"q", 0).empty());
  EXPECT_EQ(lines({lookUp({y.mkObjectType()}, u"q", 0).at(0).member}), std::vector<uint32_t>{12});
}

TEST_F(objectTypeLookUpTest, AClassMemberCannotBeSelectedFromAnObject) {
  x.addMember(predicate(x, u"c", 0, 13));
  EXPECT_TRUE(lookUp({x.mkObjectType()}, u"c", 0).empty());
  ASSERT_EQ(collected().size(), 1u);
  EXPECT_EQ(text(collected()[0].text), "'c' is not an object predicate or property");
  EXPECT_EQ(seeAlsoLines(collected()[0]), std::vector<uint32_t>{13});
}

TEST_F(objectTypeLookUpTest, NothingFoundIsReportedAndNoTypesFindNothing) {
  EXPECT_TRUE(lookUp({}, u"p", 1).empty());
  EXPECT_TRUE(lookUp({x.mkObjectType()}, u"p", 1).empty());
  EXPECT_EQ(codes(), (std::vector<uint32_t>{229, 229}));
  EXPECT_EQ(text(collected()[0].text), "Undeclared identifier 'p/1'");
}

TEST_F(objectTypeLookUpTest, ATypeThatIsNoObjectTypeIsAnInternalError) {
  std::u16string error = internalErrorOf([&] { lookUp({integer()}, u"p", 0); });
  EXPECT_EQ(error, u"Internal error: scope::lookUpInObjectType: Expected object type: test::integer");
}

}  // namespace
}  // namespace zrk::compiler::testing
