#include "linker/tests/sampleBuilds.h"

#include <gtest/gtest.h>

namespace zrk::link::testing {

void compileSample(const zrk::testing::Toolchain& tools, const std::string& source, const std::string& object,
                   const std::string& options) {
  std::string command = "'" + tools.gcc + "' -c -O1 -ffreestanding " + options + " -I'" + examplesFolder + "' '" +
                        examplesFolder + "/" + source + "' -o '" + object + "'";
  zrk::testing::CommandResult result = zrk::testing::runCommand(command, true);
  ASSERT_EQ(result.exitCode, 0) << command << "\n" << result.out;
}

std::string mingwLibraries(const std::string& prefix) { return "/usr/" + prefix + "/lib"; }

}  // namespace zrk::link::testing
