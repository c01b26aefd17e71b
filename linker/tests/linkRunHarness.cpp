#include "linker/tests/linkRunHarness.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "foundation/ustring.h"
#include "linker/linkRun.h"
#include "linker/tests/coffBuilder.h"

namespace zrk::link::testing {

std::string startObject() {
  CoffBuilder object;
  int text = object.section(".text", textSection, "\xC3");
  object.symbol("_start", 0, static_cast<int16_t>(text));
  return object.build();
}

LinkOutcome runLinkWith(const std::vector<std::string>& arguments) {
  LinkOutcome outcome;
  std::vector<std::u16string> wide;
  for (const std::string& argument : arguments) wide.push_back(fromUtf8(argument));
  outcome.result = runLink(wide, ConsoleStreams{[&](std::string_view b) { outcome.out.append(b); },
                                                [&](std::string_view b) { outcome.err.append(b); }});
  return outcome;
}

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("zrkLinkTest-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(random()));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string ScratchDirectory::read(const std::string& name) const {
  std::ifstream file(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool ScratchDirectory::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

}  // namespace zrk::link::testing
