// Document windows bound to file objects, on the headless window system:
// the read-only mark and its refresh, finding and activating the window of
// a file, and closing every window but the active one.
#include <gtest/gtest.h>

#include "ide/shell/Control/ideWindow/tests/documentWindowTesting.h"

namespace zrk::ide {
namespace {

using testing::document;
using testing::DocumentWindows;

bool minimized(ZRK_JUI::Jui& jui, gui::WinHandle window) {
  std::vector<int> state = jui.win_GetState(window);
  return std::find(state.begin(), state.end(), ZRK_JUI::winState::minimized) != state.end();
}

TEST_F(DocumentWindows, AReadOnlyFileIsMarkedInTheTitleAndItsChangesRetitleTheWindow) {
  document a(*this, u"main.zar");
  std::shared_ptr<fileObject> main = files.make(u"zar", true), other = files.make(u"zar", true);
  a.ide->file(main);
  EXPECT_EQ(a.ide->file(), main);
  s.zoomFactorInc(5);
  jui.advanceClock(10);
  EXPECT_EQ(text(*a.ide), u"main.zar - zoom: 150.0 % [ReadOnly]");
  s.zoomFactorReset();
  jui.advanceClock(10);
  EXPECT_EQ(text(*a.ide), u"main.zar [ReadOnly]");

  files.states[main.get()].readOnly = false;
  files.changes.notify({1, other});  // another file: nothing
  EXPECT_EQ(text(*a.ide), u"main.zar [ReadOnly]");
  jui.win_SetState(a.win.handle(), std::vector<int>{ZRK_JUI::winState::invisible});
  files.changes.notify({1, main});  // not shown: nothing
  EXPECT_EQ(text(*a.ide), u"main.zar [ReadOnly]");
  jui.win_SetState(a.win.handle(), std::vector<int>{ZRK_JUI::winState::visible});
  files.changes.notify({1, main});
  EXPECT_EQ(text(*a.ide), u"main.zar");
}

TEST_F(DocumentWindows, TheWindowListensToTheStoreOnceFromItsFirstFileOn) {
  document a(*this, u"a.zar");
  EXPECT_FALSE(files.changes.hasListeners());
  a.ide->file(nullptr);
  EXPECT_FALSE(files.changes.hasListeners());
  std::shared_ptr<fileObject> f = files.make(u"zar", true);
  a.ide->file(f);
  a.ide->file(files.make(u"zar"));
  a.ide->file(nullptr);  // the listener stays
  EXPECT_TRUE(files.changes.hasListeners());
  a.ide->file(f);
  files.changes.notify({1, f});
  EXPECT_EQ(text(*a.ide), u"a.zar [ReadOnly]");
  a.ide.reset();
  EXPECT_FALSE(files.changes.hasListeners());
}

TEST_F(DocumentWindows, TheMostRecentlyFocusedWindowOfAFileIsFoundAndActivated) {
  document a(*this, u"a"), b(*this, u"b"), c(*this, u"c");
  std::shared_ptr<fileObject> shared = files.make(u"zar"), alone = files.make(u"zar"), unbound = files.make(u"zar");
  a.ide->file(shared);
  b.ide->file(alone);
  c.ide->file(shared);
  for (document* d : {&a, &b, &c}) jui.win_SetFocus(d->win.handle());
  EXPECT_EQ(list._find(*shared), c.ide.get());
  EXPECT_EQ(list._find(*alone), b.ide.get());
  EXPECT_EQ(list._find(*unbound), nullptr);
  EXPECT_EQ(list._tryActivate(*unbound), nullptr);

  jui.win_SetState(a.win.handle(), std::vector<int>{ZRK_JUI::winState::minimized});
  jui.win_SetFocus(a.win.handle());
  ASSERT_TRUE(minimized(jui, a.win.handle()));
  jui.win_SetFocus(b.win.handle());
  EXPECT_EQ(list._tryActivate(*shared), a.ide.get());
  EXPECT_FALSE(minimized(jui, a.win.handle()));
  EXPECT_EQ(jui.win_GetFocus(), a.win.handle());
  EXPECT_EQ(list.windows().front(), a.ide.get());
}

TEST_F(DocumentWindows, ClosingAllButTheActiveWindowKeepsTheProjectWindowAndWindowsWithoutFile) {
  document projectWindow(*this, u"project"), asText(*this, u"demo.zrkprj"), plain(*this, u"Messages"),
      other(*this, u"b.zar"), active(*this, u"a.zar");
  std::shared_ptr<fileObject> project = files.make(u"zrkprj");
  projectWindow.ide->file(project);
  asText.ide->file(project);
  files.states[project.get()].editor = asText.win.handle();
  other.ide->file(files.make(u"zar"));
  active.ide->file(files.make(u"zar"));
  gui::WinHandle kept[] = {projectWindow.win.handle(), plain.win.handle(), active.win.handle()};
  list.closeEditExeptActive();
  EXPECT_EQ(list.windows(), (std::list<ideWindow*>{active.ide.get(), plain.ide.get(), projectWindow.ide.get()}));
  for (gui::WinHandle window : kept) EXPECT_NO_THROW(jui.win_GetText(window));
}

TEST_F(DocumentWindows, ClosingWithNoDocumentWindowDoesNothing) { EXPECT_NO_THROW(list.closeEditExeptActive()); }

}  // namespace
}  // namespace zrk::ide
