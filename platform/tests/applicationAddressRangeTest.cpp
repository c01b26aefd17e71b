#include "platform/applicationAddressRange.h"

#include <gtest/gtest.h>

#include <memory>

namespace zrk::platform {
namespace {

int aGlobal;

TEST(ApplicationAddressRange, HoldsWhatTheProcessHasMapped) {
  ApplicationAddressRange range = applicationAddressRange();
  EXPECT_GT(range.lowest, 0u);
  EXPECT_LT(range.lowest, range.highest);
  int onTheStack = 0;
  auto onTheHeap = std::make_unique<int>(0);
  for (const void* address : {static_cast<const void*>(&aGlobal), static_cast<const void*>(&onTheStack),
                              static_cast<const void*>(onTheHeap.get())}) {
    auto value = reinterpret_cast<uintptr_t>(address);
    EXPECT_GE(value, range.lowest) << address;
    EXPECT_LE(value, range.highest) << address;
  }
}

}  // namespace
}  // namespace zrk::platform
