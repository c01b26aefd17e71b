// Document windows bound to files, in the MDI frame of Windows itself
// (win64 under wine): the read-only mark in the real title, a minimized
// editor restored and focused by _tryActivate, closing all but the active
// window, and the record of an editor that the closing project keeps.
#include <gtest/gtest.h>

#include "ide/shell/Control/ideWindow/tests/documentWindowTesting.h"
#include "ide/shell/Control/ideWindow/tests/windows/frameLoop.h"
#include "platform/jui/tests/windows/messagePump.h"

namespace zrk::ide {
namespace {

using ZRK_JUI::testing::pumpUntil;

struct InTheFrame : testing::studioInFrame {
  testing::fakeFiles files;
  testing::fakeRecords records;
  ideWindowList list{s, frame, world.history, world.signals, &files, &records};
};

// An MDI document with its document-window object.
struct editor {
  gui::window win;
  std::unique_ptr<ideWindow> ide;
  editor(InTheFrame& t, std::u16string_view title) : win(*t.jui) {
    t.jui->win_Create(ZRK_JUI::winType::topLevel, {10, 10, 410, 310}, title, nullptr, 0,
                      std::vector<intptr_t>{ZRK_JUI::wsf::TitleBar, ZRK_JUI::wsf::SizeBorder, ZRK_JUI::wsf::Close},
                      win.eventHandler(), 0);
    ide = ideWindow::_newIdeWindow(t.list, u"Editor", win);
  }
  HWND hwnd() const { return reinterpret_cast<HWND>(win.handle()); }
};

std::u16string titleOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return std::u16string(reinterpret_cast<const char16_t*>(text));
}

TEST_F(InTheFrame, FilesMarksActivationClosingAndRecords) {
  inFrame([&] {
    records.state = projectState::idle;
    editor a(*this, u"a.zar"), b(*this, u"b.zar"), c(*this, u"c.zar");
    std::shared_ptr<fileObject> fileA = files.make(u"zar", true), fileB = files.make(u"zar");
    a.ide->file(fileA);
    b.ide->file(fileB);
    c.ide->file(files.make(u"zar"));
    files.changes.notify({1, fileA});
    EXPECT_EQ(titleOf(a.hwnd()), u"a.zar [ReadOnly]");

    a.ide->registerWindowInEnvironment(u"Editor", {u"a.zar", 1, 1}, false);
    ShowWindow(a.hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(pumpUntil([&] { return IsIconic(a.hwnd()) != 0; }));
    jui->win_SetFocus(c.win.handle());
    EXPECT_EQ(list._tryActivate(*fileA), a.ide.get());
    EXPECT_FALSE(IsIconic(a.hwnd()));
    EXPECT_EQ(GetFocus(), a.hwnd());

    // a is first now: b and c close, a stays.
    list.closeEditExeptActive();
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(b.hwnd()) && !IsWindow(c.hwnd()); }));
    EXPECT_TRUE(IsWindow(a.hwnd()));
    EXPECT_EQ(list.windows(), std::list<ideWindow*>{a.ide.get()});

    // The closing project keeps the editor's last state.
    ShowWindow(a.hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(pumpUntil([&] { return IsIconic(a.hwnd()) != 0; }));
    records.state = projectState::closing;
    DestroyWindow(a.hwnd());
    ASSERT_EQ(records.list.size(), 1u);
    EXPECT_TRUE(testing::fakeRecords::values(records.list[0]).minimized);
  });
}

}  // namespace
}  // namespace zrk::ide
