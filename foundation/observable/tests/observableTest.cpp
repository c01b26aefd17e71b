#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/observable/event1.h"
#include "foundation/observable/varM.h"

namespace zrk::observable {
namespace {

TEST(Event1, ListenersHearInOrderAndRemovalStopsThem) {
  event1<int> event;
  std::vector<std::string> heard;
  auto first = event.addListener([&](int v) { heard.push_back("first " + std::to_string(v)); });
  event.addListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
  event.notify(1);
  event.removeListener(first);
  event.removeListener(first);  // gone already: nothing happens
  event.notify(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

TEST(Event1, ChangesDuringANotificationTakeEffectAsDocumented) {
  event1<int> event;
  std::vector<std::string> heard;
  event1<int>::listenerId second = 0;
  event.addListener([&](int v) {
    heard.push_back("first " + std::to_string(v));
    event.removeListener(second);
    event.addListener([&](int w) { heard.push_back("added " + std::to_string(w)); });
  });
  second = event.addListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
  event.notify(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
  heard.clear();
  event.notify(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(VarM, TellsChangesOnly) {
  varM<std::u16string> font(u"Courier New");
  std::vector<std::u16string> told;
  font.modified.addListener([&](const std::u16string& v) { told.push_back(v); });
  font.set(u"Courier New");
  font.set(u"Consolas");
  EXPECT_EQ(font.value(), u"Consolas");
  EXPECT_EQ(told, (std::vector<std::u16string>{u"Consolas"}));
}

TEST(VarM, DerivedFollowsItsSourceAndMayBeSet) {
  auto size = std::make_shared<varM<int>>(10);
  auto zoomed = varM<int>::derived<int>(size, [](const int& s) { return s * 2; });
  EXPECT_EQ(zoomed->value(), 20);  // computed at once
  int told = 0;
  zoomed->modified.addListener([&](const int&) { ++told; });
  size->set(12);
  EXPECT_EQ(zoomed->value(), 24);
  zoomed->set(7);
  EXPECT_EQ(zoomed->value(), 7);
  size->set(13);
  EXPECT_EQ(zoomed->value(), 26);
  EXPECT_EQ(told, 3);
  zoomed.reset();
  EXPECT_FALSE(size->modified.hasListeners());
  size->set(14);  // no derived variable left to reach
}

TEST(VarM, BooleanStartsFalse) {
  varM_boolean handled;
  EXPECT_FALSE(handled.value());
  handled.set(true);
  EXPECT_TRUE(handled.value());
}

}  // namespace
}  // namespace zrk::observable
