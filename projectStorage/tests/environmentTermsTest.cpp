// The run time's term texts of the environments' values, written and read
// back.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/environmentTerms.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using namespace zrk::exceptionDomains;
using namespace zrk::bookmarkDomains;

class EnvironmentTerms : public ::testing::Test {
 protected:
  ide::storage::environmentTerms terms;
};

TEST_F(EnvironmentTerms, CursorsAreWrittenAndReadBack) {
  zrk::sourceCursor cursor{u"dir\\a\"b.zrk", 12, 3};
  EXPECT_EQ(terms.cursorText(cursor), u"sourceCursor(\"dir\\\\a\\\"b.zrk\",12,3)");
  EXPECT_EQ(terms.tryCursor(terms.cursorText(cursor)), cursor);
  EXPECT_EQ(terms.tryCursor(u" sourceCursor(\"x\", 0x10, 0) "), (zrk::sourceCursor{u"x", 16, 0}));
  for (std::u16string_view text : {u"", u"sourceCursor(\"x\",1)", u"cursor(\"x\",1,2)", u"sourceCursor(\"x\",-1,2)",
                                   u"sourceCursor(x,1,2)", u"sourceCursor(\"x\",1,2) tail"})
    EXPECT_FALSE(terms.tryCursor(text)) << zrk::toUtf8Lossy(text);
}

TEST_F(EnvironmentTerms, ExceptionKindsAndResponses) {
  EXPECT_EQ(terms.generalKindText(generalExceptionKind::unspecified_exception), u"unspecified_exception");
  EXPECT_EQ(terms.generalKindText(generalExceptionKind::zarnik_exception), u"zarnik_exception");
  EXPECT_EQ(terms.tryGeneralKind(u"zarnik_exception"), generalExceptionKind::zarnik_exception);
  EXPECT_FALSE(terms.tryGeneralKind(u"unknown"));
  EXPECT_FALSE(terms.tryGeneralKind(u"0"));

  const std::pair<exceptionResponse, std::u16string_view> responses[] = {
      {action{u"say \"hi\"\n"}, u"action(\"say \\\"hi\\\"\\n\")"},
      {continue_{}, u"continue"},
      {break_{}, u"break"},
  };
  for (const auto& [response, text] : responses) {
    EXPECT_EQ(terms.responseText(response), text);
    EXPECT_EQ(terms.tryResponse(text), response);
  }
  EXPECT_EQ(terms.tryResponse(u"continue()"), exceptionResponse(continue_{}));
  EXPECT_FALSE(terms.tryResponse(u"action(1)"));
}

TEST_F(EnvironmentTerms, SymbolListsAndTheReadersError) {
  std::vector<std::u16string> symbol{u"pkg", u"pred\"x"};
  EXPECT_EQ(terms.stringListText(symbol), u"[\"pkg\",\"pred\\\"x\"]");
  EXPECT_EQ(terms.stringList(terms.stringListText(symbol)), symbol);
  EXPECT_TRUE(terms.stringList(u"[]").empty());
  auto error = runTimeErrorOf([&] { terms.stringList(u"[a"); });
  EXPECT_NE(error.code(), 0u);
  EXPECT_NE(error.description().find(u"string"), std::u16string::npos) << zrk::toUtf8Lossy(error.description());
}

TEST_F(EnvironmentTerms, BookmarkKindsAndAddressesForMessages) {
  EXPECT_EQ(terms.kindText(bp{true}), u"bp(true)");
  EXPECT_EQ(terms.kindText(bp{false}), u"bp(false)");
  EXPECT_EQ(terms.kindText(bm{}), u"bm");
  const std::pair<zrk::bookmarkDomains::bookmarkAddress, std::u16string_view> addresses[] = {
      {src{u"m", cursNormal{{u"f", 0, 1}}}, u"src(\"m\",cursNormal(sourceCursor(\"f\",0,1)))"},
      {src{u"m", cursSymbol{{u"x", u"y"}, -4}}, u"src(\"m\",cursSymbol([\"x\",\"y\"],-4))"},
      {asm_{0x10000000000ull, u"ctx"}, u"asm(1099511627776,\"ctx\")"},
      {mem{5, 2, pure{4}}, u"mem(5,2,pure(4))"},
      {mem{18446744073709551615ull, 0, fact{u"f"}}, u"mem(18446744073709551615,0,fact(\"f\"))"},
  };
  for (const auto& [address, text] : addresses) EXPECT_EQ(terms.addressText(address), text);
}

}  // namespace
}  // namespace storage::testing
