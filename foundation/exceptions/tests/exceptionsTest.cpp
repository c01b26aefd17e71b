#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/exceptions/continuation.h"
#include "foundation/exceptions/nativeCallException.h"

namespace zrk {
namespace {

TEST(NativeCallException, CarriesTheCallTheCodeAndTheValues) {
  Exception e = nativeCallException(u"RegSetValueEx", 5, u"Access is denied.", {{u"name", u"Zoom"}, {u"value", u"x"}});
  EXPECT_EQ(e.kind(), u"exception::nativeCallException");
  std::vector<Exception::ExtraValue> expected{{u"ErrorDescription", u"Access is denied."},
                                              {u"Function", u"RegSetValueEx"},
                                              {u"Error code", u"5"},
                                              {u"name", u"Zoom"},
                                              {u"value", u"x"}};
  EXPECT_EQ(e.extras(), expected);
  EXPECT_NE(e.position().line, 0u);
}

TEST(Continuation, AddsTheDescriptionAndValuesOnTheWayOut) {
  try {
    continuing(u"ScripFile: a.tix", {}, [] {
      continuing(u"Stmt: x", {{u"Line", u"3"}}, [] { throw internalException(u"inner"); });
    });
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"exception::internal");
    std::vector<Exception::ExtraValue> expected{{u"ErrorDescription", u"Internal run-time exception occurred"},
                                                {u"Arguments", u"inner"},
                                                {u"Continued", u"Stmt: x"},
                                                {u"Line", u"3"},
                                                {u"Continued", u"ScripFile: a.tix"}};
    EXPECT_EQ(e.extras(), expected);
  }
}

TEST(Continuation, OtherExceptionsBecomeTheInternalError) {
  try {
    continuing(u"RootKey: currentUser", {}, []() -> int { throw std::runtime_error("disk gone"); });
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"exception::internal");
    EXPECT_EQ(e.extra(u"Arguments"), u"disk gone");
    EXPECT_EQ(e.extra(u"Continued"), u"RootKey: currentUser");
  }
  EXPECT_EQ(continuing(u"unused", {}, [] { return 7; }), 7);
}

}  // namespace
}  // namespace zrk
