// The IDE object's opener over the desktop shell: a help topic's page on
// the online help site, opened from an action posted to the application
// window (so the caller returns at once), and a file opened by the shell's
// "open" verb with the show value 0 (SW_HIDE). The shell's answer is not
// looked at: a page or file that does not open is not reported.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/gui/applicationWindow.h"
#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"
#include "platform/shellOpen.h"

namespace zrk::ide {

class shellOpener : public ideOpener {
 public:
  using shellCall = std::function<intptr_t(std::u16string_view fileName, platform::windowShow show)>;

  // helpPages: the online help site's page address up to its query key
  // (the topic's page is helpPages + "title=" + topic); open: the shell
  // (the tests give their own).
  shellOpener(gui::applicationWindow& application, std::u16string helpPages, shellCall open = platform::shellOpen)
      : application_(application), helpPages_(std::move(helpPages)), open_(std::move(open)) {}

  void showWikiHelp(std::u16string_view topic) override;
  void shellOpen(const std::u16string& fileName) override;

 private:
  gui::applicationWindow& application_;
  std::u16string helpPages_;
  shellCall open_;
};

}  // namespace zrk::ide
