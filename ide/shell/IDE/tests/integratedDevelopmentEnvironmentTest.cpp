#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/exception.h"
#include "foundation/path.h"
#include "platform/fileTime.h"
#include "ide/shell/IDE/tests/ideTesting.h"

namespace zrk::ide {
namespace {

struct Ide : ::testing::Test, testing::ideWorld {
  std::u16string root = path::fromHostPath(folder.path().string());

  std::unique_ptr<integratedDevelopmentEnvironment> make() {
    return std::make_unique<integratedDevelopmentEnvironment>(ideServices{history, settings, signals}, nullStream,
                                                              root + u"\\Z\\bin\\zrk.exe", u"C:\\start");
  }
};

TEST_F(Ide, RightAfterCreation) {
  auto ide = make();
  EXPECT_FALSE(ide->silentMode());
  EXPECT_FALSE(ide->zrk_time());
  EXPECT_EQ(ide->currentDirectory(), u"C:\\start");
  EXPECT_EQ(ide->ideExeDirectory(), root + u"\\Z\\bin\\");
  EXPECT_EQ(ide->zarnikDirectory(), root + u"\\Z\\");
  EXPECT_EQ(&ide->outputMessageStream(), &nullStream);
}

TEST_F(Ide, TheTimingSwitchIsReadOnceFromTheSettingsKey) {
  settings.setSettingsAsBool(u"", u"ZRK_Time", true);
  auto ide = make();
  EXPECT_TRUE(ide->zrk_time());
  settings.setSettingsAsBool(u"", u"ZRK_Time", false);
  EXPECT_TRUE(ide->zrk_time());
}

TEST_F(Ide, AClosedProjectRestoresTheStartDirectory) {
  auto ide = make();
  ide->setCurrentDirectory(u"C:\\work\\demo\\");
  signals.projectListener().sendSignal(true);
  EXPECT_EQ(ide->currentDirectory(), u"C:\\work\\demo\\");
  signals.projectListener().sendSignal(false);
  EXPECT_EQ(ide->currentDirectory(), u"C:\\start");
}

TEST_F(Ide, ExceptionAsWarningRecordsAndWrites) {
  auto ide = make();
  std::exception_ptr trace = std::make_exception_ptr(internalException(u"x"));
  ide->exceptionAsWarning(u"Cannot load", trace);  // null stream: the line is lost
  program::stringOutputStream messages;
  ide->outputMessageStream(messages);
  ide->exceptionAsWarning(u"Cannot save", trace);
  EXPECT_EQ(messages.text(), u"Cannot save. See Help|Send Bug Report...|Show Details for details.\n");
  auto events = history.snapshot();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].text, u"Cannot load");
  EXPECT_TRUE(events[1].trace);
  EXPECT_EQ(events[1].point.predicateName, u"TestBody");
}

TEST_F(Ide, DisplayOnceShowsAPageOncePerChangeOfItsFile) {
  auto ide = make();
  std::vector<std::u16string> shown;
  auto show = [&](const std::u16string& name) { shown.push_back(name); };
  ide->displayOnce(u"$(ZarDir)changes.htm", show);  // no file yet
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(settings._getSettingsValues(u"WhatsNew7209").empty());

  std::filesystem::create_directories(folder.path() / "Z");
  std::ofstream(folder.path() / "Z" / "changes.htm") << "new";
  std::u16string file = root + u"\\Z\\changes.htm";
  ide->displayOnce(u"$(ZarDir)changes.htm", show);
  ide->displayOnce(u"$(ZarDir)changes.htm", show);
  EXPECT_EQ(shown, (std::vector<std::u16string>{file}));

  auto attributes = platform::getFileAttributes(file);
  ASSERT_TRUE(attributes);
  ASSERT_TRUE(platform::setFileTimes(file, attributes->lastAccessTime, attributes->lastWriteTime + 10'000'000));
  ide->displayOnce(u"$(ZarDir)changes.htm", show);
  EXPECT_EQ(shown.size(), 2u);

  settings.removeSettingsValue(u"WhatsNew7209", u"$(ZarDir)changes.htm");
  ide->displayOnce(u"$(ZarDir)changes.htm", show);
  EXPECT_EQ(shown.size(), 3u);
}

struct recordingOpener : ideOpener {
  std::vector<std::u16string> opened;
  void showWikiHelp(std::u16string_view topic) override { opened.push_back(u"help " + std::u16string(topic)); }
  void shellOpen(const std::u16string& file) override { opened.push_back(u"open " + file); }
};

TEST_F(Ide, TheStartOpensTheHelpAndTheChangesOncePerInstallation) {
  recordingOpener opener;
  auto ide = std::make_unique<integratedDevelopmentEnvironment>(ideServices{history, settings, signals, &opener},
                                                                nullStream, root + u"\\Z\\bin\\zrk.exe", u"C:\\start");
  std::filesystem::create_directories(folder.path() / "Z" / "doc");
  std::ofstream(folder.path() / "Z" / "doc" / "Zrk.chm") << "help";
  std::ofstream(folder.path() / "Z" / "changes.htm") << "new";
  signals.ideState().sendSignal(false);
  EXPECT_TRUE(opener.opened.empty());
  signals.ideState().sendSignal(true);
  EXPECT_EQ(opener.opened, (std::vector<std::u16string>{u"help Main Page", u"open " + root + u"\\Z\\changes.htm"}));
  signals.ideState().sendSignal(false);
  signals.ideState().sendSignal(true);
  EXPECT_EQ(opener.opened.size(), 2u);
}

}  // namespace
}  // namespace zrk::ide
