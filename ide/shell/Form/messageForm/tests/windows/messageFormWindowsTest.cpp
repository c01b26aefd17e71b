// The Messages window with the GUI library's message control, in the MDI
// frame of Windows itself (win64 under wine): the document window in the
// client area, the streams, the control's zoom folded into the IDE's,
// the re-layout against the real client area, closing and destruction.
#include "ide/shell/Form/messageForm/messageForm.h"

#include <gtest/gtest.h>

#include "ide/shell/Control/Studio/tests/studioTesting.h"
#include "ide/shell/Form/messageForm/scintillaMessageView.h"
// The system's header (its "interface" macro) after the run time's.
#include <Scintilla.h>

#include "ide/shell/Control/ideWindow/tests/windows/frameLoop.h"
#include "platform/jui/tests/windows/messagePump.h"

namespace zrk::ide {
namespace {

using ZRK_JUI::testing::pumpUntil;

struct InTheFrame : testing::studioInFrame {
  ideWindowList list{s, frame, world.history, world.signals};
  settingTerms terms;
  program::standardIO standardIO;
  messageWindows windows{messageFormServices{s, frame, list, world.settings, terms, standardIO, world.nullStream,
                                             scintillaMessageView::make, nullptr}};
};

TEST_F(InTheFrame, TheMessagesWindowLivesInTheClientArea) {
  inFrame([&] {
    messageForm& f = windows._display();
    EXPECT_EQ(&windows._display(), &f);
    HWND client = reinterpret_cast<HWND>(jui->jui_GetAttrVal(ZRK_JUI::attribute::mdiClient));
    EXPECT_EQ(GetParent(reinterpret_cast<HWND>(f.handle())), client);

    s.outputMessageStream().write(u"Build ended: 0 errors\n");
    auto& view = static_cast<scintillaMessageView&>(f.messageControl());
    EXPECT_EQ(view.control().text(), u"Build ended: 0 errors\n");
    EXPECT_EQ(standardIO.tryGetOutputStream(), &f.messageControl());

    // The re-layout posted by the construction snaps to the default anchors.
    RECT area;
    GetClientRect(client, &area);
    ASSERT_TRUE(pumpUntil([&] { return f.getOuterRect().right == area.right - 4; }));
    EXPECT_EQ(f.getOuterRect().bottom, area.bottom - 4);

    // Ctrl+wheel in the control: the IDE zooms, the control stays at 0.
    view.control().view().send(SCI_SETZOOM, 2);
    EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"120.0");
    EXPECT_EQ(view.zoomLevel(), 0);
    EXPECT_TRUE(pumpUntil([&] { return jui->win_GetText(f.handle()) == u"Messages - zoom: 120.0 %"; }));

    SendMessageW(reinterpret_cast<HWND>(f.handle()), WM_CLOSE, 0, 0);
    EXPECT_EQ(windows._tryGet(), nullptr);
    EXPECT_EQ(world.settings._getSettingsAsDword(u"messageWin", u"showMessageWin", 0), 10u);
    EXPECT_TRUE(terms.rectangleOf(world.settings._getSettingsAsStr(u"messageWin", u"rct")).has_value());
    EXPECT_EQ(&s.outputMessageStream(), &world.nullStream);
  });
}

}  // namespace
}  // namespace zrk::ide
