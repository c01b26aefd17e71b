// The documents under libFuzzer: any bytes, as a project, rules, COM wrapper
// description, version, project environment or solution environment file,
// as the user environment's settings value, and as an export text given to
// the three imports, give a document (upgraded where it is an older project
// file), records, a failure or one of the documents' errors, never a crash.
//   build/fuzz/projectStorage/documentFuzzer -max_total_time=60
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "projectStorage/projectKeepsImpl/buildRulesImpl.h"
#include "projectStorage/projectKeepsImpl/dispatchForgeDescriptionImpl.h"
#include "projectStorage/projectKeepsImpl/projectDataImpl.h"
#include "projectStorage/projectKeepsImpl/projectEnvironmentImpl.h"
#include "projectStorage/projectKeepsImpl/solutionEnvironmentImpl.h"
#include "projectStorage/projectKeepsImpl/userEnvironmentImpl.h"
#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/projectKeepsImpl/versionDataImpl.h"
#include "runtime/kernel/runTimeError.h"

namespace {

namespace fs = std::filesystem;

// This run's scratch folder.
const fs::path& folder() {
  static const fs::path made = [] {
    fs::path f = fs::temp_directory_path() / ("zrkDocumentFuzzer-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return made;
}

// Runs call, taking the documents' errors as a normal outcome.
template <typename Call>
void tolerated(Call call) {
  try {
    call();
  } catch (const zrk::Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
  }
}

void useProject(ide::storage::projectDataImpl& project) {
  project.includeDirectories();
  project.macroVariables();
  for (const auto& item : project._getProjectItem_nd()) item->resourceID();
  for (const auto& settings : project._getProjectSettings_nd()) {
    settings->_getMacroVariable_nd();
    settings->linkerRulesObs();
  }
  project.pattern(u"fuzz");
  project._updateData();
}

// Every record of the environment read through, the way the IDE reads
// them after loading.
void useEnvironment(zrk::commonEnvironment& environment) {
  for (const auto& window : environment._getWindow_nd()) {
    window->winRect();
    window->winCursor();
    environment._updateWindow(window);
  }
  for (const auto& rule : environment._getException_nd()) {
    rule->exType();
    rule->exResponse();
  }
}

void useBookmarks(const std::vector<std::shared_ptr<zrk::bookmark>>& bookmarks) {
  for (const auto& bookmark : bookmarks) {
    bookmark->bmAddress();
    bookmark->bmKind();
    bookmark->_isInvalid();
  }
}

void useProjectEnvironment(zrk::projectEnvironment& environment) {
  useEnvironment(environment);
  useBookmarks(environment._getBookmark_nd());
  environment._getSettings()->executableFile();
  auto history = environment._getHistory(u"runargument");
  history->_getHistoryList();
  history->addValue(u"fuzz");
  environment._getBookmarkCount();
}

// The imports of a text, and of the records they give.
void importText(zrk::projectEnvironment& environment, std::u16string_view text) {
  tolerated([&] { environment._tryImportCursors(text); });
  tolerated([&] {
    if (auto rules = environment._tryImportExceptions(text))
      for (const auto& rule : *rules) rule->exResponse();
  });
  for (bool breakpoints : {false, true})
    tolerated([&] {
      if (auto bookmarks = environment._tryImportBookmarks(text, breakpoints)) useBookmarks(*bookmarks);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::path file = folder() / "document";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  std::u16string name = zrk::path::fromHostPath(file.string());
  zrk::platform::SettingsStore settings((folder() / "settings").string());

  tolerated([&] {
    ide::storage::projectDataImpl project(name, settings);
    useProject(project);
  });
  tolerated([&] {
    ide::storage::buildRulesImpl rules(name);
    rules.makeRules();
    rules.linkerRules();
  });
  tolerated([&] {
    ide::storage::dispatchForgeDescriptionImpl description(name, settings);
    description.selectedControls();
    description.selectedComponents();
    description.selectedInterfaces();
    description.isGenerateBXL();
  });
  tolerated([&] {
    ide::storage::versionDataImpl version(name, settings);
    version.fileVersion();
    version.productVersion();
    version.ffDebug();
  });
  tolerated([&] {
    ide::storage::projectEnvironmentImpl environment(name, settings);
    useProjectEnvironment(environment);
    environment.saveEnvironment();
  });
  tolerated([&] {
    ide::storage::solutionEnvironmentImpl solution(name, settings);
    for (const auto& entry : solution._getProject_nd()) entry->projectFileName();
    for (const auto& entry : solution._getFolder_nd()) entry->projectFileName();
    solution.saveEnvironment();
  });

  std::u16string text = zrk::fromUtf8Lossy(std::string_view(reinterpret_cast<const char*>(data), size));
  tolerated([&] {
    storage::registrySupport::setRegistryMulti(settings, u"Software\\Zarnik", u"UserEnvironment", text);
    ide::storage::userEnvironmentImpl user(settings, u"Software\\Zarnik", u"UserEnvironment");
    useEnvironment(user);
    user._getSettings()->caseSensitive();
    user.saveEnvironment();
  });
  ide::storage::projectEnvironmentImpl memory(u"", settings);
  importText(memory, text);
  return 0;
}
