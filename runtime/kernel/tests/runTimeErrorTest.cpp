#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

#include <gtest/gtest.h>

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(RunTimeError, HeapExhaustedTextIsFilledExactly) {
  if (auto raised = raisedBy([&] {
    RunTimeError(206, {100u, 100u});
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.code(), 206u);
    EXPECT_EQ(e.description(), u"Heap exhausted. Request=100 (0x00000064)");
    EXPECT_STREQ(e.what(), "error r206: Heap exhausted. Request=100 (0x00000064)");
    EXPECT_NE(e.address(), 0u);
  } else {
    FAIL() << "returned";
  }
}

TEST(RunTimeError, UnknownCodesAndNullModulesSayUnknownError) {
  if (auto raised = raisedBy([&] {
    RunTimeErrorFromModule(nullptr, 321);
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.description(), u"Unknown Error");
  }
  EXPECT_EQ(errorDescription(&kernelStrings, 9999, {}), u"Unknown Error");
  EXPECT_EQ(errorDescription(&kernelStrings, 17, {}), u"Stack is corrupted");
}

TEST(RunTimeError, DescriptionIsCutAt1023Characters) {
  std::u16string longName(3000, u'x');
  EXPECT_EQ(errorDescription(&kernelStrings, 205, {longName}).size(), 1023u);
}

}  // namespace
}  // namespace ZRK::Kernel
