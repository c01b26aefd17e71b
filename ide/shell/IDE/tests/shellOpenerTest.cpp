// The shell opener on the headless window system: a help topic's page is
// opened shown from an action posted to the application window, a file at
// once and hidden.
#include "ide/shell/IDE/shellOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jui/headlessJui.h"

namespace zrk::ide {
namespace {

struct opened {
  std::u16string name;
  platform::windowShow show;
  bool operator==(const opened&) const = default;
};

TEST(ShellOpener, HelpPagesOpenAfterTheCurrentEventAndFilesAtOnceHidden) {
  ZRK_JUI::HeadlessJui jui;
  gui::applicationWindow frame(jui);
  jui.win_Create(ZRK_JUI::winType::topLevel, {0, 0, 300, 200}, u"frame", nullptr, 0, {}, frame.eventHandler(), 0);
  std::vector<opened> calls;
  shellOpener opener(frame, u"https://help.invalid/index.php?", [&](std::u16string_view name, platform::windowShow show) {
    calls.push_back({std::u16string(name), show});
    return intptr_t{42};
  });

  opener.showWikiHelp(u"Ide/Messages and Errors Window");
  EXPECT_TRUE(calls.empty());
  jui.deliverPosted();
  opener.shellOpen(u"C:\\Z\\changes.htm");
  EXPECT_EQ(calls, (std::vector<opened>{
                       {u"https://help.invalid/index.php?title=Ide/Messages and Errors Window",
                        platform::windowShow::shown},
                       {u"C:\\Z\\changes.htm", platform::windowShow::hidden}}));
}

}  // namespace
}  // namespace zrk::ide
