// The storage tree: typed values, child access, list limits, sets, pruning
// and comparison.
#include <gtest/gtest.h>

#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

TEST(TypedValues, ReadTheTextAsTheTypeOrAsZeroAndFalse) {
  struct Case {
    std::u16string text;
    uint32_t asUnsigned;
    int32_t asInteger;
    bool asBoolean;
    uint64_t asAddress;
  };
  const Case cases[] = {
      {u"1", 1, 1, false, 1},
      {u"-5", 0, -5, false, 0},
      {u"true", 0, 0, true, 0},
      {u"false", 0, 0, false, 0},
      {u"abc", 0, 0, false, 0},
      {u"", 0, 0, false, 0},
      {u"0x10", 16, 16, false, 16},
      {u"4294967296", 0, 0, false, 4294967296u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zrk::toUtf8(c.text));
    auto node = map({{u"k", value(c.text)}});
    EXPECT_EQ(node->getValue_unsigned(u"k"), c.asUnsigned);
    EXPECT_EQ(node->getValue_integer(u"k"), c.asInteger);
    EXPECT_EQ(node->getValue_boolean(u"k"), c.asBoolean);
    EXPECT_EQ(node->getValue_address(u"k"), c.asAddress);
  }
  auto empty = mapStorage::_new();
  EXPECT_EQ(empty->getValue(u"missing"), u"");
  EXPECT_EQ(empty->getValue_unsigned(u"missing"), 0u);
  EXPECT_FALSE(empty->getValue_boolean(u"missing"));
  EXPECT_FALSE(empty->contains(u"missing"));
}

TEST(TypedValues, WritersStoreTheTermTexts) {
  auto node = mapStorage::_new();
  node->setValue_unsigned(u"u", 4294967295u);
  node->setValue_integer(u"i", -2147483647 - 1);
  node->setValue_boolean(u"b", false);
  node->setValue_address(u"a", 1ull << 40);
  EXPECT_EQ(node->getValue(u"u"), u"4294967295");
  EXPECT_EQ(node->getValue(u"i"), u"-2147483648");
  EXPECT_EQ(node->getValue(u"b"), u"false");
  EXPECT_EQ(node->getValue(u"a"), u"1099511627776");
  EXPECT_EQ(valueStorage::create_integer(-7)->value(), u"-7");
  EXPECT_TRUE(valueStorage::create_boolean(false)->isDefaultValue());
  EXPECT_TRUE(valueStorage::create(u"0")->isDefaultValue());
  EXPECT_FALSE(valueStorage::create(u"00")->isDefaultValue());
}

TEST(NodeViews, GetFormsRaise306AndTryFormsAnswerNull) {
  storagePtr node = mapStorage::_new();
  EXPECT_EQ(node->getMapStorage(), node);
  EXPECT_EQ(node->tryGetListStorage(), nullptr);
  auto error = runTimeErrorOf([&] { node->getListStorage(); });
  EXPECT_EQ(error.code(), 306u);
  EXPECT_EQ(error.description(),
            u"Invalid object conversion from 'storage::mapStorage': unsupported interface 'storage::listStorage'");
  storagePtr text = value(u"x");
  EXPECT_EQ(runTimeErrorOf([&] { text->getSetStorage(); }).code(), 306u);
  EXPECT_EQ(text->tryGetValueStorage(), text);
}

TEST(MapChildren, AreMadeWhenAbsentAndMustBeOfTheAskedKind) {
  auto root = mapStorage::_new();
  listStoragePtr files = root->getListStorage(u"files");
  EXPECT_EQ(root->getListStorage(u"files"), files);
  EXPECT_EQ(root->tryGetStorageType(u"files"), storageType::storageList);
  EXPECT_EQ(root->tryGetStorageType(u"none"), std::nullopt);
  EXPECT_EQ(runTimeErrorOf([&] { root->getMapStorage(u"files"); }).code(), 306u);

  root->setValue(u"text", u"a");
  EXPECT_EQ(runTimeErrorOf([&] { root->getValue(u"files"); }).code(), 306u);
  EXPECT_EQ(runTimeErrorOf([&] { root->setValue(u"files", u"x"); }).code(), 306u);

  setStoragePtr items = root->getSetStorage(u"items", u"name");
  EXPECT_EQ(root->getSetStorage(u"items", u"name"), items);
  auto mismatch = runTimeErrorOf([&] { root->getSetStorage(u"items", u"Name"); });
  EXPECT_EQ(mismatch.code(), 333u);
  EXPECT_EQ(mismatch.description(), u"The term '\"name\"' cannot be matched with the term '\"Name\"'");
  EXPECT_EQ(root->getSetStorage(u"items", u"name")->keyName(), u"name");
}

TEST(MapChildren, SetValueKeepsTheNodeObject) {
  auto root = mapStorage::_new();
  root->setValue(u"k", u"a");
  storagePtr before = root->tryGet(u"k");
  root->setValue(u"k", u"b");
  root->setValue_integer(u"k", 3);
  EXPECT_EQ(root->tryGet(u"k"), before);
  EXPECT_EQ(root->getValue(u"k"), u"3");
}

TEST(MapChildren, TryChangeValueAnswersTheChangedNode) {
  auto root = mapStorage::_new();
  valueStoragePtr made = root->tryChangeValue(u"k", u"Run");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(root->tryGet(u"k"), made);
  EXPECT_EQ(root->tryChangeValue(u"k", u"Run"), nullptr);
  EXPECT_EQ(root->tryChangeValue(u"k", u"run"), made);
  EXPECT_EQ(root->getValue(u"k"), u"run");
}

TEST(MapVersion, IsTheValueNamedVersion) {
  auto root = mapStorage::_new();
  EXPECT_EQ(root->version(), 0u);
  root->version(6);
  EXPECT_EQ(root->getValue(u"version"), u"6");
  EXPECT_EQ(root->version(), 6u);
  root->set(u"version", mapStorage::_new());
  EXPECT_EQ(root->version(), 0u);
}

TEST(ListLimits, InsertStopsAtTheLimitAndInsertFirstDropsTheLast) {
  auto a = value(u"a"), b = value(u"b"), c = value(u"c"), d = value(u"d");
  auto three = list({a, b, c});
  three->elementLimit(3);
  three->insert(d);
  EXPECT_EQ(three->getAll_nd(), listStorage::elements({a, b, c}));
  three->insertFirst(d);
  EXPECT_EQ(three->getAll_nd(), listStorage::elements({d, a, b}));
  EXPECT_EQ(three->elementCount(), 3u);

  auto none = listStorage::_new();
  none->elementLimit(0);
  none->insert(a);
  none->insertFirst(a);
  EXPECT_TRUE(none->isEmpty());
  EXPECT_EQ(none->elementCount(), 0u);
}

TEST(ListLimits, LoweringTheLimitRemovesNothingAndRemovalIsByObject) {
  auto a = value(u"a"), b = value(u"b"), same = value(u"a");
  auto entries = list({a, b, a});
  entries->elementLimit(1);
  EXPECT_EQ(entries->elementCount(), 3u);
  // At the limit the node that is now last goes by its first occurrence:
  // the a just behind the new front.
  entries->insertFirst(b);
  EXPECT_EQ(entries->getAll_nd(), listStorage::elements({b, b, a}));
  entries->remove(same);
  EXPECT_EQ(entries->elementCount(), 3u);
  entries->remove(b);
  EXPECT_EQ(entries->getAll_nd(), listStorage::elements({b, a}));
  EXPECT_TRUE(entries->contains(a));
  EXPECT_FALSE(entries->contains(same));
  entries->clear();
  EXPECT_EQ(entries->elementCount(), 0u);
}

TEST(SetMembers, KeysDifferingInCaseAreOneMemberTheLastInserted) {
  auto first = map({{u"name", value(u"Main.pack")}});
  auto second = map({{u"name", value(u"main.PACK")}});
  auto items = set(u"name", {first, second});
  EXPECT_EQ(items->size(), 1u);
  EXPECT_EQ(items->tryGet(u"MAIN.pack"), second);
  EXPECT_TRUE(items->contains(u"main.pack"));
}

TEST(SetMembers, InsertStorageRefusesOtherNodesAndMapsWithoutKey) {
  auto items = setStorage::_new(u"name");
  EXPECT_EQ(argumentsOf([&] { items->insertStorage(listStorage::_new()); }),
            u"Expecting a map storage, got storageList");
  EXPECT_EQ(argumentsOf([&] { items->insertStorage(map({{u"other", value(u"x")}})); }), u"No key (name)");
  EXPECT_EQ(argumentsOf([&] { items->insertStorage(map({{u"name", value(u"")}})); }), u"No key (name)");
  EXPECT_TRUE(items->isEmpty());
}

TEST(Pruning, RemovesEmptyTextsAndTypedDefaultsOnly) {
  auto settings = mapStorage::_new();
  settings->setValue_boolean(u"flag", false);
  settings->setValue_unsigned(u"count", 0);
  settings->setValue(u"empty", u"");
  auto root = map({{u"settings", settings}, {u"zero", value(u"0")}, {u"no", value(u"false")}});
  root->setValue_integer(u"kept", -1);
  EXPECT_FALSE(root->isEmpty_remove());
  // Texts the user wrote stay: only values written as numbers or booleans
  // lose "0" and "false".
  EXPECT_EQ(root->getValue(u"zero"), u"0");
  EXPECT_EQ(root->getValue(u"no"), u"false");
  EXPECT_EQ(root->getValue(u"kept"), u"-1");
  EXPECT_FALSE(root->contains(u"settings"));
  EXPECT_EQ(root->size(), 3u);
}

TEST(Pruning, ATypedValueBecomesTextAgainWhenTextIsWritten) {
  auto root = mapStorage::_new();
  root->setValue_unsigned(u"n", 5);
  root->setValue(u"n", u"0");
  EXPECT_FALSE(root->isEmpty_remove());
  root->setValue_unsigned(u"n", 0);
  EXPECT_TRUE(root->isEmpty_remove());
}

TEST(Pruning, ListsOfOneElementOnly) {
  auto defaults = [] {
    auto element = mapStorage::_new();
    element->setValue_boolean(u"on", false);
    element->setValue(u"name", u"");
    return element;
  };
  auto one = list({defaults()});
  EXPECT_TRUE(one->isEmpty_remove());
  EXPECT_TRUE(one->isEmpty());
  auto two = list({defaults(), defaults()});
  EXPECT_FALSE(two->isEmpty_remove());
  EXPECT_EQ(two->elementCount(), 2u);
  auto root = map({{u"one", list({defaults()})}, {u"two", two}, {u"members", set(u"k", {})}});
  root->isEmpty_remove();
  EXPECT_FALSE(root->contains(u"one"));
  EXPECT_FALSE(root->contains(u"members"));
  EXPECT_TRUE(root->contains(u"two"));
}

TEST(Pruning, EmptiedSetMembersGo) {
  auto member = map({{u"name", value(u"a")}});
  auto blank = mapStorage::_new();
  blank->setValue_unsigned(u"name", 0);
  auto members = setStorage::_new(u"name");
  members->insertStorage(member);
  members->set(u"0", blank);
  EXPECT_FALSE(members->isEmpty_remove());
  EXPECT_EQ(members->size(), 1u);
}

TEST(Matching, MapKeysByTheComparatorAndInKeyOrder) {
  auto upper = map({{u"Key", value(u"x")}});
  auto lower = map({{u"key", value(u"X")}});
  EXPECT_TRUE(upper->tryMatchStorage(*lower, compareNoCase));
  EXPECT_FALSE(upper->tryMatchStorage(*lower, compareOrdinal));
  // "B" sorts before "a" but "b" after it: the pairs no longer line up.
  auto first = map({{u"a", value(u"1")}, {u"B", value(u"2")}});
  auto second = map({{u"a", value(u"1")}, {u"b", value(u"2")}});
  EXPECT_FALSE(first->tryMatchStorage(*second, compareNoCase));
  EXPECT_FALSE(value(u"01")->tryMatchStorage(*value(u"1"), compareNoCase));
}

TEST(Matching, VersionsKindsSetsAndLists) {
  auto a = map({{u"x", value(u"1")}});
  auto b = map({{u"x", value(u"1")}});
  EXPECT_TRUE(a->tryMatchStorage(*b, compareOrdinal));
  a->version(1);
  b->version(2);
  EXPECT_FALSE(a->tryMatchStorage(*b, compareNoCase));
  EXPECT_FALSE(map({})->tryMatchStorage(*list({}), compareNoCase));
  EXPECT_FALSE(set(u"k", {})->tryMatchStorage(*set(u"K", {}), compareNoCase));
  EXPECT_TRUE(set(u"k", {map({{u"k", value(u"a")}})})
                  ->tryMatchStorage(*set(u"k", {map({{u"k", value(u"A")}})}), compareNoCase));
  EXPECT_FALSE(list({value(u"a"), value(u"b")})->tryMatchStorage(*list({value(u"b"), value(u"a")}), compareNoCase));
  EXPECT_TRUE(list({value(u"a")})->tryMatchStorage(*list({value(u"A")}), compareNoCase));
}

}  // namespace
}  // namespace storage::testing
