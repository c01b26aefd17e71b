// The user-view service's reading of the debugger's request texts.
#include "runtime/support/userView/userViewRequest.h"

#include <gtest/gtest.h>

namespace ZRK::RunTime {
namespace {

struct RequestCase {
  std::u16string_view text;
  std::optional<UserViewRequest> request;
};

bool operator==(const UserViewRequest& a, const UserViewRequest& b) {
  return a.value == b.value && a.arguments == b.arguments && a.presenter == b.presenter && a.convention == b.convention;
}

TEST(UserViewRequests, AreReadAsTheCLibraryScansThem) {
  const RequestCase cases[] = {
      {u"uwc_request(1,2,3,4)", UserViewRequest{1, 2, 3, 4}},
      {u"uwc_request(4294967297,0,8192,2)", UserViewRequest{1, 0, 8192, 2}},  // the low 32 bits
      {u"uwc_request( 7,\t8,+9, 1) trailing", UserViewRequest{7, 8, 9, 1}},
      {u"uwc_request(-1,0,0,6", UserViewRequest{0xFFFFFFFF, 0, 0, 6}},
      {u"uwc_request(18446744073709551616,1,1,1)", UserViewRequest{0, 1, 1, 1}},  // wraps
      {u"uWc_request(1,2,3,4)", std::nullopt},  // an answered request
      {u"uwc_request(1,2,3)", std::nullopt},
      {u"uwc_request(1,,3,4)", std::nullopt},
      {u"uwc_request(1 ,2,3,4)", std::nullopt},
      {u"uwc_request(", std::nullopt},
      {u"uwc_stop", std::nullopt},
      {u"", std::nullopt},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    std::optional<UserViewRequest> read = parseUserViewRequest(c.text);
    ASSERT_EQ(read.has_value(), c.request.has_value());
    if (read) {
      EXPECT_TRUE(*read == *c.request);
    }
  }
}

}  // namespace
}  // namespace ZRK::RunTime
