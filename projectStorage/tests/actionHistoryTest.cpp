// The action history: recording, cancelling, and replaying onto a new tree.
#include <gtest/gtest.h>

#include "projectStorage/actionHistory/actionHistory.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using actSwitch = actionHistory::actSwitch;
using actUpdate = actionHistory::actUpdate;

// A project-like tree: an item set keyed by "name" and a target list of
// name/value pairs.
mapStoragePtr freshTree() {
  return map({{u"items", set(u"name", {map({{u"name", value(u"a.pack")}})})},
              {u"target", map({{u"vars", list({map({{u"name", value(u"X")}, {u"value", value(u"1")}})})}})}});
}

TEST(ActionHistory, ASwitchOnAndOffCancelsOutAndTheFlushFails) {
  actionHistory history;
  auto item = map({{u"name", value(u"b.pack")}});
  history.addAction({u"items"}, actSwitch{item, true});
  history.addAction({u"items"}, actSwitch{item, false});
  EXPECT_TRUE(history.action_nd().empty());
  auto tree = freshTree();
  EXPECT_FALSE(history.tryFlushActions(tree));
  EXPECT_EQ(tree->getSetStorage(u"items", u"name")->size(), 1u);
}

TEST(ActionHistory, TheSameUpdateTwiceStaysOneEntryAndCarriesTheLatestText) {
  actionHistory history;
  auto node = value(u"first");
  history.addAction({}, actUpdate{u"description", node});
  node->value(u"second");
  history.addAction({}, actUpdate{u"description", node});
  EXPECT_EQ(history.action_nd().size(), 1u);
  // Another node object under the same key is another action.
  history.addAction({}, actUpdate{u"description", value(u"second")});
  EXPECT_EQ(history.action_nd().size(), 2u);
  auto tree = freshTree();
  EXPECT_TRUE(history.tryFlushActions(tree));
  EXPECT_EQ(tree->getValue(u"description"), u"second");
  EXPECT_TRUE(history.action_nd().empty());
}

TEST(ActionHistory, AMissingPathIsDroppedAndTheHistoryStillEmpties) {
  actionHistory history;
  history.addAction({u"nowhere", u"deeper"}, actUpdate{u"k", value(u"v")});
  history.addAction({u"items", u"A.PACK"}, actUpdate{u"flag", value(u"1")});
  auto tree = freshTree();
  EXPECT_TRUE(history.tryFlushActions(tree));
  EXPECT_FALSE(tree->contains(u"nowhere"));
  // Set members are found without regard to case.
  EXPECT_EQ(tree->getSetStorage(u"items", u"name")->tryGet(u"a.pack")->getValue(u"flag"), u"1");
  EXPECT_TRUE(history.action_nd().empty());
}

TEST(ActionHistory, ASwitchedMemberReplacesOneOfTheSameKey) {
  actionHistory history;
  auto replacement = map({{u"name", value(u"A.Pack")}, {u"kind", value(u"new")}});
  history.addAction({u"items"}, actSwitch{replacement, true});
  auto tree = freshTree();
  ASSERT_TRUE(history.tryFlushActions(tree));
  auto items = tree->getSetStorage(u"items", u"name");
  EXPECT_EQ(items->size(), 1u);
  EXPECT_EQ(items->tryGet(u"a.pack"), replacement);

  history.addAction({u"items"}, actSwitch{replacement, false});
  ASSERT_TRUE(history.tryFlushActions(tree));
  EXPECT_TRUE(items->isEmpty());
}

TEST(ActionHistory, EntriesReplayInOrderOfAddition) {
  actionHistory history;
  auto target = map({{u"vars", list({})}});
  history.addAction({}, actUpdate{u"target", target});
  auto variable = map({{u"name", value(u"Y")}, {u"value", value(u"2")}});
  history.addAction({u"target", u"vars"}, actSwitch{variable, true});
  auto tree = freshTree();
  ASSERT_TRUE(history.tryFlushActions(tree));
  EXPECT_EQ(tree->tryGet(u"target"), target);
  EXPECT_EQ(target->getListStorage(u"vars")->getAll_nd(), listStorage::elements({variable}));
}

TEST(ActionHistory, AnUpdateInAListSetsTheValueOfTheNamedElement) {
  actionHistory history;
  auto newValue = value(u"42");
  history.addAction({u"target", u"vars"}, actUpdate{u"X", newValue});
  history.addAction({u"target", u"vars"}, actUpdate{u"x", value(u"ignored")});
  auto tree = freshTree();
  ASSERT_TRUE(history.tryFlushActions(tree));
  auto element = tree->getMapStorage(u"target")->getListStorage(u"vars")->getAll_nd().front()->getMapStorage();
  EXPECT_EQ(element->tryGet(u"value"), newValue);
}

TEST(ActionHistory, ANameThatIsNoValueRaisesAndKeepsTheEntries) {
  actionHistory history;
  history.addAction({}, actUpdate{u"first", value(u"applied")});
  history.addAction({u"vars"}, actUpdate{u"X", value(u"v")});
  auto tree = map({{u"vars", list({map({{u"name", mapStorage::_new()}})})}});
  EXPECT_EQ(runTimeErrorOf([&] { history.tryFlushActions(tree); }).code(), 306u);
  EXPECT_EQ(tree->getValue(u"first"), u"applied");
  EXPECT_EQ(history.action_nd().size(), 2u);
}

TEST(ActionHistory, SwitchesInListsKeepTheLimit) {
  actionHistory history;
  auto entry = value(u"e");
  history.addAction({u"recent"}, actSwitch{entry, true});
  auto recent = list({value(u"old")});
  recent->elementLimit(1);
  auto tree = map({{u"recent", recent}});
  ASSERT_TRUE(history.tryFlushActions(tree));
  EXPECT_EQ(recent->elementCount(), 1u);
  EXPECT_FALSE(recent->contains(entry));
}

}  // namespace
}  // namespace storage::testing
