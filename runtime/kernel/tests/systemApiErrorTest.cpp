#include "runtime/kernel/systemApiError.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(SystemApiError, ReportsTheLineAndRaises13) {
  setenv("ZRK_DEBUG_OUTPUT", "1", 1);
  ::testing::internal::CaptureStderr();
  errno = EACCES;
  if (auto raised = raisedBy([&] {
    SystemAPIError("OpenThing");
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.code(), 13u);
    EXPECT_EQ(e.description(), u"API call 'OpenThing' terminated with error 13 (0x0000000D)");
  } else {
    FAIL() << "returned";
  }
  std::string long275(275, 'n');
  writeApiErrorLine(long275, 5);
  std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("ZRK_DEBUG_OUTPUT");
  EXPECT_NE(said.find("!!! API Error: OpenThing. rc=13\n"), std::string::npos) << said;
  EXPECT_NE(said.find("!!! API Error: " + long275), std::string::npos);
  EXPECT_EQ(said.find(long275 + ". rc="), std::string::npos);
}

TEST(SystemApiError, ErrorTexts) {
  EXPECT_EQ(std::u16string_view(GetErrorCodeAsString(EPERM)), u"Operation not permitted");
  EXPECT_EQ(std::u16string_view(GetErrorCodeAsString(99999)), u"");
}

}  // namespace
}  // namespace ZRK::Kernel
