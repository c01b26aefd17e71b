#include "ide/shell/IDE/shellOpener.h"

namespace zrk::ide {

void shellOpener::showWikiHelp(std::u16string_view topic) {
  std::u16string address = helpPages_ + u"title=" + std::u16string(topic);
  application_.postAction([this, address] { open_(address, platform::windowShow::shown); });
}

void shellOpener::shellOpen(const std::u16string& fileName) { open_(fileName, platform::windowShow::hidden); }

}  // namespace zrk::ide
