// Document windows' records in the project environment, on the headless
// window system: made only for an idle main project (or one per kind),
// moved to the end by focus, removed when the user closes the window,
// kept with the window's last state when the project closes, restored.
#include <gtest/gtest.h>

#include "ide/shell/Control/ideWindow/tests/documentWindowTesting.h"

namespace zrk::ide {
namespace {

using testing::document;
using testing::DocumentWindows;
using testing::fakeRecords;

const windowCursor cursorA{u"a.zar", 1, 1};

TEST_F(DocumentWindows, NothingIsRecordedWithoutAnIdleMainProject) {
  document a(*this, u"a.zar");
  for (std::optional<projectState> state : {std::optional<projectState>{}, std::optional{projectState::opening},
                                            std::optional{projectState::closing}}) {
    records.state = state;
    a.ide->registerWindowInEnvironment(u"Editor", cursorA, false);
    EXPECT_TRUE(records.list.empty());
    EXPECT_EQ(a.ide->winS(), nullptr);
  }
  jui.win_SetFocus(a.win.handle());
  a.win.destroy();
  EXPECT_TRUE(records.list.empty());
}

TEST_F(DocumentWindows, AnEditorsRecordFollowsFocusAndGoesWhenTheUserClosesIt) {
  records.state = projectState::idle;
  document a(*this, u"a.zar"), b(*this, u"b.zar");
  jui.win_Move(a.win.handle(), {10, 20, 310, 220});
  a.ide->registerWindowInEnvironment(u"Editor", cursorA, false);
  b.ide->registerWindowInEnvironment(u"AsText", {u"b.zar", 1, 1}, false);
  ASSERT_EQ(records.list.size(), 2u);
  const testing::recordValues& recordA = fakeRecords::values(records.list[0]);
  EXPECT_EQ(recordA.kind, u"Editor");
  EXPECT_EQ(recordA.outer, (ZRK_JUI::Rect{10, 20, 310, 220}));
  EXPECT_EQ(recordA.cursor, cursorA);
  EXPECT_TRUE(recordA.opened);
  EXPECT_FALSE(recordA.minimized);
  EXPECT_EQ(a.ide->winS(), records.list[0]);

  jui.win_SetFocus(a.win.handle());
  EXPECT_EQ(records.list.back(), a.ide->winS());
  records.state = projectState::closing;
  jui.win_SetFocus(b.win.handle());  // a closing project keeps its order
  EXPECT_EQ(records.list.back(), a.ide->winS());

  records.state = projectState::idle;
  a.win.destroy();
  EXPECT_EQ(records.list, std::vector<std::shared_ptr<windowRecord>>{b.ide->winS()});
}

TEST_F(DocumentWindows, AClosingProjectKeepsTheRecordWithTheWindowsLastState) {
  records.state = projectState::idle;
  document a(*this, u"a.zar"), b(*this, u"b.zar");
  a.ide->registerWindowInEnvironment(u"Editor", cursorA, false);
  b.ide->registerWindowInEnvironment(u"Editor", {u"b.zar", 1, 1}, false);
  jui.win_Move(a.win.handle(), {40, 50, 440, 350});
  jui.win_SetState(b.win.handle(), std::vector<int>{ZRK_JUI::winState::minimized});
  ZRK_JUI::Rect iconic = jui.win_GetOuterRect(b.win.handle());
  records.state = projectState::closing;
  a.win.destroy();
  b.win.destroy();
  ASSERT_EQ(records.list.size(), 2u);
  EXPECT_EQ(fakeRecords::values(records.list[0]).outer, (ZRK_JUI::Rect{40, 50, 440, 350}));
  EXPECT_FALSE(fakeRecords::values(records.list[0]).minimized);
  EXPECT_EQ(fakeRecords::values(records.list[1]).outer, iconic);
  EXPECT_TRUE(fakeRecords::values(records.list[1]).minimized);
}

TEST_F(DocumentWindows, ReplacingKeepsOneRecordPerKindEvenWithoutAProject) {
  document a(*this, u"Find"), b(*this, u"Find");
  a.ide->registerWindowInEnvironment(u"FindList", cursorA, true);
  b.ide->registerWindowInEnvironment(u"FindList", {u"b.zar", 2, 3}, true);
  ASSERT_EQ(records.list.size(), 1u);
  EXPECT_EQ(a.ide->winS(), b.ide->winS());
  EXPECT_EQ(fakeRecords::values(records.list[0]).outer, (ZRK_JUI::Rect{0, 0, 0, 0}));
  EXPECT_EQ(fakeRecords::values(records.list[0]).cursor, (windowCursor{u"b.zar", 2, 3}));
}

TEST_F(DocumentWindows, ARestoredRecordIsTheWindowsAndPlacesIt) {
  document a(*this, u"a.zar"), b(*this, u"b.zar");
  std::shared_ptr<windowRecord> placed = records._createWindow(u"Editor", {5, 6, 205, 106}, cursorA, true, false);
  std::shared_ptr<windowRecord> iconic = records._createWindow(u"Editor", {5, 6, 205, 106}, cursorA, true, true);
  a.ide->restoreParameters(placed);
  b.ide->restoreParameters(iconic);
  EXPECT_EQ(a.ide->winS(), placed);
  EXPECT_EQ(jui.win_GetOuterRect(a.win.handle()), (ZRK_JUI::Rect{5, 6, 205, 106}));
  std::vector<int> state = jui.win_GetState(b.win.handle());
  EXPECT_NE(std::find(state.begin(), state.end(), ZRK_JUI::winState::minimized), state.end());
}

}  // namespace
}  // namespace zrk::ide
