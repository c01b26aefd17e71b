// The documents under libFuzzer: any bytes, as a project, rules, COM wrapper
// description or version file, give a document (upgraded where it is an
// older project file) or one of the documents' errors, never a crash.
//   build/fuzz/projectStorage/documentFuzzer -max_total_time=60
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/path.h"
#include "projectStorage/projectKeepsImpl/buildRulesImpl.h"
#include "projectStorage/projectKeepsImpl/dispatchForgeDescriptionImpl.h"
#include "projectStorage/projectKeepsImpl/projectDataImpl.h"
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
  return 0;
}
