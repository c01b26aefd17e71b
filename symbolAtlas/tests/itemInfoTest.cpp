// The item base: attribute tests, matching, browse-pane texts and the
// plain item's answers.
#include <gtest/gtest.h>

#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"
#include "symbolAtlas/itemInfoImpl.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using namespace browseCommonTypes;
using bitMaps = itemInfo::bitMaps;
using section = itemInfo::browseZarnikSection;

attributeArgument literal(value v) { return aa_value{std::move(v)}; }

std::shared_ptr<debScopeInfo> scopeOfKind(scopeKind kind) {
  return debScopeInfoImpl::_new(u"s", {}, kind, {}, u"s.zar", u"s");
}

std::shared_ptr<itemInfo> plainItem(std::vector<attribute> attributes = {}) {
  auto item = itemInfoImpl::_new(u"p", {0x1000, 0x2000}, nullptr, section::s_predicates);
  for (const attribute& a : attributes) item->addAttribute(a);
  return item;
}

// A predicate of arity 2 in a class declaration.
std::shared_ptr<debPredicateInfo> predicate(predBits bits, std::vector<flowKind> flows = {},
                                            std::u16string name = u"name", arity count = 2) {
  static auto scope = scopeOfKind(scopeKinds::classDeclaration);
  auto p = debPredicateInfoImpl::_new(std::move(name), bits, count, {}, scope);
  for (flowKind f : flows) p->addArgument(u"x", typeName{}, f);
  return p;
}

TEST(ItemInfo, AttributeTestsLookAtTheFirstAttributeOfTheName) {
  // used: the first one decides, letter case ignored.
  EXPECT_FALSE(plainItem({{u"Used", {literal(int32_t{1})}}, {u"used", {}}})->hasUsedAttribute());
  EXPECT_TRUE(plainItem({{u"USED", {}}, {u"used", {literal(int32_t{1})}}})->hasUsedAttribute());
  EXPECT_TRUE(plainItem({{u"programPoint", {}}})->hasProgramPointAttribute());
  EXPECT_FALSE(plainItem({})->hasProgramPointAttribute());

  // deprecated in any case and with arguments.
  auto deprecated = plainItem({{u"DePrEcAtEd", {literal(string(u"old"))}}});
  EXPECT_TRUE(deprecated->hasDeprecatedAttribute());
  EXPECT_FALSE(deprecated->notDeprecatedOrRetired());
  EXPECT_TRUE(plainItem({{u"Retired", {}}})->hasRetiredAttribute());
  EXPECT_TRUE(plainItem({{u"other", {}}})->notDeprecatedOrRetired());
}

TEST(ItemInfo, DeclaredByTakesTwoStringsAndAnInteger) {
  auto declaredBy = [](std::vector<attributeArgument> arguments) {
    return plainItem({{u"declBy$", std::move(arguments)}})->isDeclaredBy();
  };
  EXPECT_EQ(declaredBy({literal(string(u"c")), literal(string(u"p")), literal(int32_t{3})}),
            (itemInfo::memberOfScope{u"c", u"p", 3}));
  EXPECT_EQ(declaredBy({literal(string(u"c")), literal(string(u"p")), literal(int32_t{-1})}),
            (itemInfo::memberOfScope{u"c", u"p", -1}));
  EXPECT_FALSE(declaredBy({literal(string(u"c")), literal(string(u"p"))}));
  EXPECT_FALSE(declaredBy({literal(string(u"c")), literal(string(u"p")), literal(uint32_t{3})}));
  EXPECT_FALSE(declaredBy({literal(string(u"c")), literal(string8("p")), literal(int32_t{3})}));
  auto e = testing::runTimeErrorOf(
      [&] { declaredBy({literal(string(u"c")), literal(string(u"p")), literal(int32_t{-2})}); });
  EXPECT_EQ(e.code(), 302u);
  EXPECT_EQ(e.description(),
            u"The value '-2' is not in range [-1 .. 2147483647] of the domain 'core::positiveOptional'");

  auto implemented = plainItem({{u"implby$", {literal(string(u"i")), literal(string(u"q")), literal(int32_t{0})}}});
  EXPECT_EQ(implemented->isImplementedBy(), (itemInfo::memberOfScope{u"i", u"q", 0}));
  EXPECT_FALSE(implemented->isDeclaredBy());
}

TEST(ItemInfo, FromTakesOneString) {
  EXPECT_EQ(plainItem({{u"from$", {literal(string(u"lib"))}}})->_hasFromAttribute(), u"lib");
  EXPECT_FALSE(plainItem({{u"from$", {literal(string(u"lib")), literal(string(u"x"))}}})->_hasFromAttribute());
  EXPECT_FALSE(plainItem({{u"from$", {literal(int32_t{1})}}})->_hasFromAttribute());
}

TEST(ItemInfo, PredicatesMatchOnArityObjectConstructorPropertyAndReturn) {
  using predicateInfo = std::shared_ptr<debPredicateInfo>;
  struct matchCase {
    predicateInfo a, b;
    bool matches;
    const char* why;
  };
  const matchCase cases[] = {
      {predicate(0x01), predicate(0x01), true, "equal"},
      {predicate(0x40), predicate(0x00), false, "a property and a non-property"},
      {predicate(0x00), predicate(0x40), false, "a non-property and a property"},
      {predicate(0x40, {returnFlow}), predicate(0x40), true, "two properties, whatever their flows"},
      {predicate(0x00, {returnFlow}), predicate(0x00, {1}), false, "only hasReturn differs"},
      {predicate(0x01), predicate(0x00), false, "object and class member"},
      {predicate(0x02), predicate(0x00), false, "constructor and predicate"},
      {predicate(0x00), predicate(0x00, {}, u"other", 3), false, "arities differ"},
  };
  for (const matchCase& c : cases) EXPECT_EQ(c.a->isPredicateOrClauseMatch(*c.b), c.matches) << c.why;
  // The given arity is compared with the item's own.
  EXPECT_TRUE(predicate(0x00)->isPredicateOrClauseMatch_withArity(*predicate(0x00, {}, u"x", 3), 2));
}

TEST(ItemInfo, BrowsePaneTextsOfPredicateLikeItems) {
  EXPECT_EQ(predicate(0x00, {1, returnFlow})->_getName2BrowsePane(), u"name/2->");
  EXPECT_EQ(predicate(0x08, {1}, u"name", 1)->_getName2BrowsePane(), u"name/1...");
  EXPECT_EQ(predicate(0x40, {returnFlow}, u"name", 1)->_getName2BrowsePane(), u"name (o)");
  EXPECT_EQ(predicate(0x40, {1}, u"name", 1)->_getName2BrowseViewPane(), u"name (i)");

  auto noFlow = predicate(0x40, {returnFlow}, u"name", 1);
  noFlow->addAttribute({u"---noio---", {}});
  EXPECT_EQ(noFlow->_getName2BrowsePane(), u"name");
  auto flowWithArgument = predicate(0x40, {returnFlow}, u"name", 1);
  flowWithArgument->addAttribute({u"---noio---", {literal(int32_t{1})}});
  EXPECT_EQ(flowWithArgument->_getName2BrowsePane(), u"name (o)");
  auto otherCase = predicate(0x40, {1}, u"name", 1);
  otherCase->addAttribute({u"---NOIO---", {}});
  EXPECT_EQ(otherCase->_getName2BrowsePane(), u"name (i)") << "the name is compared exactly";
}

TEST(ItemInfo, SortOrderAndBitmapOfPredicateLikeItems) {
  auto local = scopeOfKind(scopeKinds::classImplementation);
  auto inImplementation = [&](predBits bits) { return debPredicateInfoImpl::_new(u"p", bits, 0, {}, local); };
  EXPECT_EQ(predicate(0x02)->sortOrderOnBrowsePane(), 10u);
  EXPECT_EQ(predicate(0x01)->sortOrderOnBrowsePane(), 20u);
  EXPECT_EQ(predicate(0x00)->sortOrderOnBrowsePane(), 30u);
  EXPECT_EQ(inImplementation(0x00)->sortOrderOnBrowsePane(), 1030u);
  EXPECT_EQ(inImplementation(0x02)->sortOrderOnBrowsePane(), 1010u);

  EXPECT_EQ(predicate(0x02)->bitMap(), bitMaps::bitmap_constructor);
  EXPECT_EQ(inImplementation(0x03)->bitMap(), bitMaps::bitmap_constructor_loc);
  EXPECT_EQ(inImplementation(0x41)->bitMap(), bitMaps::bitmap_factsdb_obj);
  EXPECT_EQ(inImplementation(0x40)->bitMap(), bitMaps::bitmap_factsdb);
  EXPECT_EQ(predicate(0x41)->bitMap(), bitMaps::bitmap_property_obj);
  EXPECT_EQ(predicate(0x40)->bitMap(), bitMaps::bitmap_property);
  EXPECT_EQ(inImplementation(0x01)->bitMap(), bitMaps::bitmap_pred_locobj);
  EXPECT_EQ(inImplementation(0x00)->bitMap(), bitMaps::bitmap_predicate_local);
  EXPECT_EQ(predicate(0x01)->bitMap(), bitMaps::bitmap_pred_obj);
  EXPECT_EQ(predicate(0x00)->bitMap(), bitMaps::bitmap_predicate);
  EXPECT_EQ(predicate(0x00)->bitmapString(), u"predicate");
}

TEST(ItemInfo, CursorRangeHoldsBothEnds) {
  auto item = plainItem();
  EXPECT_EQ(item->cursor(), 0x1000u);
  EXPECT_FALSE(item->inCursorRange(0xFFF));
  EXPECT_TRUE(item->inCursorRange(0x1000));
  EXPECT_TRUE(item->inCursorRange(0x2000));
  EXPECT_FALSE(item->inCursorRange(0x2001));
}

TEST(ItemInfo, ThePlainItem) {
  auto item = plainItem();
  EXPECT_EQ(item->bitMap(), bitMaps::bitmap_projecttree_filenotfound);
  EXPECT_EQ(item->sortOrderOnBrowsePane(), 1u);
  EXPECT_EQ(item->bitmapString(), u"filenotfound");
  EXPECT_EQ(item->_getName2BrowsePane(), u"p");
  EXPECT_EQ(item->_getName2BrowseViewPane(), u"p");
  EXPECT_TRUE(item->isObject());
  EXPECT_EQ(item->arity(), 0);
  EXPECT_FALSE(item->isLocal()) << "no scope";
  EXPECT_EQ(item->_tryGetDeclaration_fromOwnScope(), item);
  EXPECT_FALSE(item->_tryGetDefinition_fromOwnScope());
  EXPECT_EQ(item->section(), section::s_predicates);
  EXPECT_FALSE(item->isInternal());
  EXPECT_TRUE(itemInfoImpl::_new(u"a$b", {}, nullptr, section::s_others)->isInternal());
  EXPECT_EQ(itemInfoImpl::_new(u"?_anonymous$7", {}, nullptr, section::s_others)->_hasAnonymousPredicateNamePrefix(),
            u"7");
  EXPECT_TRUE(itemInfoImpl::_new(u"p", {}, scopeOfKind(scopeKinds::classImplementation), section::s_others)->isLocal());
}

TEST(ItemInfo, BitmapTextsInOrder) {
  const char16_t* texts[] = {u"filenotfound",
                             u"local constructor",
                             u"constructor",
                             u"object factsdb",
                             u"factsdb",
                             u"object property",
                             u"property",
                             u"local object predicate",
                             u"local predicate",
                             u"object predicate",
                             u"predicate",
                             u"constant",
                             u"local constant",
                             u"local domain",
                             u"domain",
                             u"functor",
                             u"local functor",
                             u"interface",
                             u"implement",
                             u"class"};
  static_assert(std::size(texts) == itemInfo::bitMapCount);
  for (size_t k = 0; k < itemInfo::bitMapCount; ++k)
    EXPECT_EQ(itemInfoImpl::bitmapText(static_cast<bitMaps>(k)), texts[k]) << k;
  EXPECT_EQ(static_cast<size_t>(bitMaps::bitmap_class) + 1, itemInfo::bitMapCount);
}

TEST(ItemInfo, NameReferencesAndComments) {
  auto item = plainItem();
  item->addNameReference(u"list", u"Append", 1, 3, true, {0x5005, 0x500A});
  item->addNameReference(u"", u"append", 1, 2, false, {0x5005, 0x5009});
  item->addNameReference(u"", u"append", 1, 2, false, {0x6000, 0x6009});
  EXPECT_EQ(item->getNameReference_nd().size(), 3u);
  EXPECT_EQ(item->getNameReference_nd()[0],
            (itemInfo::nameReferenceAt{{u"list", u"Append", 1, 3, true}, {0x5005, 0x500A}}));
  EXPECT_EQ(item->_getNameReferenceByStartCursor_nd(u"APPEND", 0x5005),
            (std::vector<nameReference>{{u"list", u"Append", 1, 3, true}, {u"", u"append", 1, 2, false}}));
  EXPECT_TRUE(item->_getNameReferenceByStartCursor_nd(u"append", 0x5006).empty());

  item->addComment(u"% one", false, {1, 2});
  item->addComment(u"/* two */", true, {3, 4});
  EXPECT_EQ(item->getComment_nd(),
            (std::vector<itemInfo::comment>{{u"% one", false, {1, 2}}, {u"/* two */", true, {3, 4}}}));
}

}  // namespace
}  // namespace zrk
