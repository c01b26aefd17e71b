// The library's bounds, which make searches raise instead of running on.
// The state budget runs out after about a second here, much longer under
// the sanitizers (the test is left out there) and under emulation.
#include "foundation/regex/regEx.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk;

namespace {

TEST(RegExErrors, CatastrophicExpressionRaisesInsteadOfRunningOn) {
  const std::u16string text(100000, u'a');
  EXPECT_THROW(regEx::match(u"(a*)*b", text, false), Exception);
  // Groups nested 100 000 deep: the library's bound, not a stack overflow.
  EXPECT_THROW(regEx::match(std::u16string(100000, u'(') + u"a" + std::u16string(100000, u')'), u"a", false),
               Exception);
}

}  // namespace
