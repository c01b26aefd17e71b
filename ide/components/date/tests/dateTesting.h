// What the date library's tests share: the settings put back after each
// test, catching the library's exceptions, and the Python oracle.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/exception.h"
#include "ide/components/date/dt.h"

namespace zrk::dt::testing {

// Every setting at its initial value again.
void restoreInitialSettings();

class DateTest : public ::testing::Test {
 protected:
  void TearDown() override { restoreInitialSettings(); }
};

using NamedValues = std::vector<zrk::Exception::ExtraValue>;

// The exception of the library (or the foundation's) that call raises; a
// failure of the test when it raises none.
template <typename Call>
zrk::Exception raised(Call&& call) {
  try {
    call();
  } catch (const zrk::Exception& e) {
    return e;
  }
  ADD_FAILURE() << "no exception raised";
  return zrk::Exception(u"none");
}

// The named values after the description, in order.
NamedValues namedValues(const zrk::Exception& e);

// The table that tests/dateOracle.py writes for mode, as raw bytes.
std::vector<char> oracleTable(const std::string& mode);

// The minute count of 5 March 2024 at 09:07, a Tuesday.
inline constexpr minutOffset march5At0907 = 738950 * 1440 + 9 * 60 + 7;

}  // namespace zrk::dt::testing
