#include "runtime/support/runStrings.h"

#include <gtest/gtest.h>

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(RunStrings, TableIsOrderedAndComplete) {
  auto entries = runStrings.entries();
  EXPECT_EQ(entries.size(), 33u);
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].number, entries[i].number);
  EXPECT_EQ(entries.front().number, 15u);
  EXPECT_EQ(entries.back().number, 339u);
}

TEST(RunStrings, RaisedWithRunModule) {
  if (auto raised = raisedBy([&] {
    ZRK::Kernel::RunTimeErrorFromModule(runModule(), 311, {u"f", u"db"});
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.code(), 311u);
    EXPECT_EQ(e.description(), u"Attempt to assert the second instance of the determ fact 'f' in the database 'db' ");
  }
}

}  // namespace
}  // namespace ZRK::RunTime
