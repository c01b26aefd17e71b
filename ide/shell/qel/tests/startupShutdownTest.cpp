#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "commonTools/ComlineArguments/comlineArguments.h"
#include "foundation/ustring.h"
#include "ide/shell/qel/closeCommand.h"
#include "ide/shell/qel/inithxw.h"
#include "ide/shell/qel/taskWindow.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::ide::shell::qel {
namespace {

// Records every call; the answers are set by each test.
struct fakeServices : inithxwServices, closeCommandServices {
  std::vector<std::string> calls;
  bool installerExists = true;
  intptr_t shellResult = 42;
  bool confirm = true, building = false, yes = false, projectStays = false, projectWindow = false;
  bool editorsClose = true, fkbFails = false, destroyFails = false;
  std::optional<ZRK_JUI::WinHandle> messages;
  std::vector<ZRK_JUI::WinHandle> children;
  std::vector<std::u16string> boxes;

  void call(std::string what) { calls.push_back(std::move(what)); }

  std::optional<std::u16string> path = u"C:\\W";
  bool setRefused = false;
  std::optional<std::u16string> getEnvironmentVariable(std::u16string_view name) override {
    EXPECT_EQ(name, u"PATH");
    return path;
  }
  void setEnvironmentVariable(std::u16string_view name, std::u16string_view value) override {
    if (setRefused) throw std::runtime_error("refused");
    call("set " + toUtf8(name) + "=" + toUtf8(value));
  }
  void initToolsDirInfo() override { call("tools"); }
  void registerCustomControls() override { call("controls"); }
  void task_toolbar_show() override { call("toolbar"); }
  void displayMessageWindow() override { call("messages"); }
  void create_ProjectBase() override { call("recent"); }
  void lockEditorsTogether(bool locked) override { call(locked ? "lock 1" : "lock 0"); }
  void updateTitle() override { call("title"); }
  void loadProjectFKB() override {
    call("fkb");
    if (fkbFails) throw std::runtime_error("cTools_NonInitialized_exception");
  }
  void checkCommandLineArguments() override { call("document"); }
  void applyLocale() override { call("locale"); }
  bool hasProjectWindow() override { return projectWindow; }
  void setMainMenu() override { call("menu"); }
  void memoryProfileBookmark(std::u16string_view name) override { call("# " + toUtf8(name)); }
  std::u16string ideExeDirectory() override { return u"C:\\Z\\bin\\"; }
  bool fileExists(std::u16string_view) override { return installerExists; }
  intptr_t shellOpen(std::u16string_view file) override {
    call("open " + toUtf8(file));
    return shellResult;
  }
  void errorBox(std::u16string_view caption, std::u16string_view text) override {
    boxes.push_back(std::u16string(caption) + u": " + std::u16string(text));
  }
  bool debugConfirm() override {
    call("debugConfirm");
    return confirm;
  }
  bool buildingState() override { return building; }
  bool askYesNo(std::u16string_view caption, std::u16string_view text) override {
    boxes.push_back(std::u16string(caption) + u": " + std::u16string(text));
    return yes;
  }
  void stopBuildingByUser() override { call("stopBuilding"); }
  void closeHelp() override { call("help"); }
  void closeProject1(bool keep) override { call(keep ? "closeProject1 keep" : "closeProject1"); }
  bool hasMainProject() override { return projectStays; }
  void closeProjectFKB() override { call("closeFkb"); }
  void closeHelpTopicDB() override { call("closeTopics"); }
  void destroyTaskWindow() override {
    call("destroy");
    if (destroyFails) throw std::runtime_error("gone");
  }
  void exceptionAsWarning(std::u16string_view text, std::exception_ptr) override {
    call("warning" + toUtf8(text));
  }
  void closeProject() override { call("closeProject"); }
  bool closeProjectEditors() override {
    call("closeEditors");
    return editorsClose;
  }
  void setIdeClosing() override { call("closing"); }
  std::optional<ZRK_JUI::WinHandle> messageWindowFrame() override { return messages; }
  std::vector<ZRK_JUI::WinHandle> taskWindowChildren() override { return children; }
  // 13 cannot be read; odd handles are documents.
  std::optional<bool> isDocumentWindow(ZRK_JUI::WinHandle window) override {
    if (window == 13) return std::nullopt;
    return window % 2 == 1;
  }
  void sendCloseRequest(ZRK_JUI::WinHandle window) override { call("closeRequest " + std::to_string(window)); }
};

struct Startup : ::testing::Test {
  platform::testing::ScratchFolder folder;
  platform::SettingsStore store{folder.file("settings")};
  registry::registry reg{store};
  registryUserInfo settings{reg};
  startupState state;
  fakeServices services;
  inithxw steps{services, settings, state};

  void commandLine(std::u16string_view line) { state.commandLineArguments = comlineArguments::_parse(line); }
};

TEST_F(Startup, TheProgramsDirectoryJoinsThePathEvenWhenItIsThereAlready) {
  steps.load_cfg();
  services.path = u"C:\\W;C:\\Z\\bin\\";
  steps.load_cfg();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"set PATH=C:\\W;C:\\Z\\bin\\", "tools",
                                                      "set PATH=C:\\W;C:\\Z\\bin\\;C:\\Z\\bin\\",
                                                      "tools"}));
}

TEST_F(Startup, WithoutAPathNothingChangesAndARefusalIsAWarningAndABox) {
  services.path = std::nullopt;
  steps.load_cfg();
  EXPECT_EQ(services.calls, std::vector<std::string>{"tools"});
  EXPECT_TRUE(services.boxes.empty());
  services.calls.clear();
  services.path = u"C:\\W";
  services.setRefused = true;
  steps.load_cfg();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"warningCannot load saved IDE configuration", "tools"}));
  EXPECT_EQ(services.boxes,
            std::vector<std::u16string>{u"Error: Cannot load saved IDE configuration. Default configuration is used."});
}

TEST_F(Startup, OpeningRunsEveryStepInOrderAndSetsTheMenuWithoutAProjectWindow) {
  commandLine(u"/nodde /script:t.txt /platform:x64");
  steps.openZNIK();
  EXPECT_EQ(state.script.scriptFile, u"t.txt");
  EXPECT_EQ(state.script.scriptPlatform, u"x64");
  EXPECT_EQ(services.calls, (std::vector<std::string>{"controls", "toolbar", "messages", "recent", "lock 1",
                                                      "# show_Toolbars_and_MessageWin", "title", "fkb",
                                                      "# loadProjectFKB", "document", "# open_StartupProject",
                                                      "# end init_ui", "locale", "menu"}));
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(Startup, StoredFlagsKeepTheMessagesWindowClosedAndTheEditorsApart) {
  settings.setSettingsAsDword(u"messageWin", u"showMessageWin", 0);
  settings.setSettingsAsBoolean(u"editor", u"LockEditorsTogether", 0);
  commandLine(u"/nodde");
  services.projectWindow = true;
  steps.openZNIK();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"controls", "toolbar", "recent", "lock 0",
                                                      "# show_Toolbars_and_MessageWin", "title", "fkb",
                                                      "# loadProjectFKB", "document", "# open_StartupProject",
                                                      "# end init_ui", "locale"}));
}

TEST_F(Startup, TheMessagesWindowsFlagReadsInBothStoredForms) {
  commandLine(u"/nodde");
  for (auto [stored, opens] : {std::pair{1u, true}, {11u, true}, {0u, false}, {10u, false}}) {
    settings.setSettingsAsDword(u"messageWin", u"showMessageWin", stored);
    services.calls.clear();
    steps.openZNIK();
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "messages"), opens ? 1 : 0) << stored;
  }
}

TEST_F(Startup, AFrameBaseThatCannotOpenStopsTheOpening) {
  services.fkbFails = true;
  commandLine(u"/nodde");
  EXPECT_THROW(steps.openZNIK(), std::runtime_error);
  EXPECT_EQ(services.calls.back(), "fkb");
}

TEST_F(Startup, TheExamplesSetUpRunsOnceOnAStartWithoutArguments) {
  struct row {
    const char16_t* line;
    const char16_t* demoInstallPath;
    bool runs;
  };
  for (const row& r : {row{u"", u"", true}, row{u"/nodde", u"", false}, row{u"", u"C:\\Examples", false}}) {
    settings.setSettingsAsDword(u"", u"DemoInstall", 0);
    settings.setSettingsAsStr(u"", u"DemoInstallPath", r.demoInstallPath);
    services.calls.clear();
    commandLine(r.line);
    steps.openZNIK();
    bool opened = std::find(services.calls.begin(), services.calls.end(), "open C:\\Z\\bin\\sampleSetup.msi") !=
                  services.calls.end();
    EXPECT_EQ(opened, r.runs) << toUtf8(r.line);
    EXPECT_EQ(settings._getSettingsAsDword(u"", u"DemoInstall"), r.runs ? 1u : 0u) << toUtf8(r.line);
  }
  services.calls.clear();
  commandLine(u"");
  steps.openZNIK();
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "open C:\\Z\\bin\\sampleSetup.msi"), 0);
}

TEST_F(Startup, AMissingOrFailingInstallerShowsItsBoxAndTheFlagStays) {
  services.installerExists = false;
  commandLine(u"");
  steps.openZNIK();
  EXPECT_EQ(services.boxes, std::vector<std::u16string>{u"File not found: IDE cannot find file\n'C:\\Z\\bin\\sampleSetup.msi'"});
  EXPECT_EQ(settings._getSettingsAsDword(u"", u"DemoInstall"), 1u);

  services.boxes.clear();
  services.installerExists = true;
  services.shellResult = 31;
  steps.sampleSetup();
  EXPECT_EQ(services.boxes,
            std::vector<std::u16string>{u"SampleSetup: IDE cannot execute file\n'C:\\Z\\bin\\sampleSetup.msi'\n, RC=31"});
}

TEST_F(Startup, ShutDownClosesEverythingAndDestroysTheTaskWindowOnlyWhenAsked) {
  steps.exitZNIK(false);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"debugConfirm", "help", "closeProject1", "closeFkb",
                                                      "closeTopics", "destroy"}));
  services.calls.clear();
  steps.exitZNIK(true);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"debugConfirm", "help", "closeProject1 keep", "closeFkb", "closeTopics"}));
}

TEST_F(Startup, ShutDownStopsWhereTheUserRefuses) {
  services.confirm = false;
  steps.exitZNIK(false);
  EXPECT_EQ(services.calls, std::vector<std::string>{"debugConfirm"});

  services.confirm = true;
  services.building = true;
  services.calls.clear();
  steps.exitZNIK(false);
  EXPECT_EQ(services.calls, std::vector<std::string>{"debugConfirm"});
  EXPECT_EQ(services.boxes, std::vector<std::u16string>{u"Question: Build process or one of it's components is "
                                                        u"running. Are you sure you want to exit ZRK?"});

  services.yes = true;
  services.projectStays = true;
  services.calls.clear();
  steps.exitZNIK(false);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"debugConfirm", "stopBuilding", "help", "closeProject1"}));
}

TEST_F(Startup, AFailedDestructionIsAWarning) {
  services.destroyFails = true;
  steps.exitZNIK(false);
  EXPECT_EQ(services.calls.back(), "warning winDestroy on shutdown IDE");
}

TEST_F(Startup, TheCloseCommandAsksTheOtherDocumentsAndShutsDown) {
  services.messages = 5;
  services.children = {3, 4, 5, 7, 13};
  closeIDEwithSaveFilesPromt(services, steps);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"debugConfirm", "closeProject", "closeEditors", "closing", "closeRequest 3",
                                      "closeRequest 7", "debugConfirm", "help", "closeProject1", "closeFkb",
                                      "closeTopics", "destroy"}));
}

TEST_F(Startup, TheCloseCommandStopsAtACancelledSave) {
  services.editorsClose = false;
  closeIDEwithSaveFilesPromt(services, steps);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"debugConfirm", "closeProject", "closeEditors"}));
  services.calls.clear();
  services.projectStays = true;
  closeIDEwithSaveFilesPromt(services, steps);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"debugConfirm", "closeProject"}));
}

}  // namespace
}  // namespace zrk::ide::shell::qel
