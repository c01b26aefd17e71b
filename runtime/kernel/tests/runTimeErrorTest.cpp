#include "runtime/kernel/runTimeError.h"

#include <gtest/gtest.h>

namespace ZRK::Kernel {
namespace {

TEST(RunTimeError, HeapExhaustedTextIsFilledExactly) {
  try {
    RunTimeError(206, {100u, 100u});
    FAIL() << "returned";
  } catch (const RunTimeErrorException& e) {
    EXPECT_EQ(e.code(), 206u);
    EXPECT_EQ(e.description(), u"Heap exhausted. Request=100 (0x00000064)");
    EXPECT_STREQ(e.what(), "error r206: Heap exhausted. Request=100 (0x00000064)");
    EXPECT_NE(e.address(), 0u);
  }
}

TEST(RunTimeError, UnknownCodesAndNullModulesSayUnknownError) {
  try {
    RunTimeErrorFromModule(nullptr, 321);
  } catch (const RunTimeErrorException& e) {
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
