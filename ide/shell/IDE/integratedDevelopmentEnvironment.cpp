#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"

#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/charClass.h"
#include "platform/fileTime.h"

namespace zrk::ide {
namespace {

constexpr std::u16string_view zarDirMacro = u"$(ZarDir)";

// The directory part of a name with its trailing backslash.
std::u16string directoryOf(std::u16string_view name) {
  size_t last = name.find_last_of(u"\\/");
  return last == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(0, last + 1));
}

}  // namespace

integratedDevelopmentEnvironment::integratedDevelopmentEnvironment(ideServices services,
                                                                   program::outputStream& initialStream,
                                                                   std::u16string_view ideExeFileName,
                                                                   std::u16string startDirectory)
    : services_(services),
      outputMessageStream_(&initialStream),
      zrk_time_(services.settings._getSettingsAsBoolean(u"", u"ZRK_Time", 0) == 1) {
  ideExeDirectory_ = directoryOf(ideExeFileName);
  zarnikDirectory_ =
      ideExeDirectory_.empty() ? std::u16string() : directoryOf(std::u16string_view(ideExeDirectory_).substr(
                                                        0, ideExeDirectory_.size() - 1));
  services_.signals.ideState().add(
      listenerSignalTerm<bool>::listener::bound(this, &integratedDevelopmentEnvironment::ideListener));
  startDirectory_ = std::move(startDirectory);
  services_.signals.projectListener().add(
      listenerSignalTerm<bool>::listener::bound(this, &integratedDevelopmentEnvironment::projectListener));
  currentDirectory_ = startDirectory_;
}

integratedDevelopmentEnvironment::~integratedDevelopmentEnvironment() {
  services_.signals.ideState().remove(
      listenerSignalTerm<bool>::listener::bound(this, &integratedDevelopmentEnvironment::ideListener));
  services_.signals.projectListener().remove(
      listenerSignalTerm<bool>::listener::bound(this, &integratedDevelopmentEnvironment::projectListener));
}

void integratedDevelopmentEnvironment::projectListener(const bool& opened) {
  if (!opened) currentDirectory_ = startDirectory_;
}

void integratedDevelopmentEnvironment::ideListener(const bool& started) {
  if (!started) return;
  ideOpener* opener = services_.opener;
  displayOnce(u"$(ZarDir)doc\\Zrk.chm", [opener](const std::u16string&) {
    if (opener) opener->showWikiHelp(u"Main Page");
  });
  displayOnce(u"$(ZarDir)changes.htm", [opener](const std::u16string& file) {
    if (opener) opener->shellOpen(file);
  });
}

void integratedDevelopmentEnvironment::exceptionAsWarning_explicit(const programPoint& point, std::u16string_view text,
                                                                   std::exception_ptr trace) {
  services_.history.event_explicit(point, text, trace);
  outputMessageStream_->write(format(u"%s. See Help|Send Bug Report...|Show Details for details.\n", text));
}

std::u16string integratedDevelopmentEnvironment::expandZarDir(std::u16string_view fileName) const {
  if (fileName.size() < zarDirMacro.size() ||
      platform::toLower(fileName.substr(0, zarDirMacro.size())) != platform::toLower(zarDirMacro))
    return std::u16string(fileName);
  std::u16string_view rest = fileName.substr(zarDirMacro.size());
  if (!rest.empty() && rest[0] == u'\\') rest.remove_prefix(1);
  return zarnikDirectory_ + std::u16string(rest);
}

void integratedDevelopmentEnvironment::displayOnce(std::u16string_view fileName,
                                                   const std::function<void(const std::u16string&)>& action) {
  std::u16string expanded = expandZarDir(fileName);
  auto attributes = platform::getFileAttributes(expanded);
  if (!attributes) return;
  try {
    std::u16string stamp = format(u"%I64u", uint64_t(attributes->lastWriteTime));
    if (services_.settings._getSettingsAsStr(u"WhatsNew7209", fileName, u"") == stamp) return;
    services_.settings.setSettingsAsStr(u"WhatsNew7209", fileName, stamp);
    action(expanded);
  } catch (...) {
    // Showing a page is a courtesy: nothing of it may stop the start-up.
  }
}

}  // namespace zrk::ide
