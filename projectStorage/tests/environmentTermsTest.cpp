// The run time's term texts of the environments' values, written and read
// back.
#include <gtest/gtest.h>

#include "foundation/ustring.h"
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

TEST_F(EnvironmentTerms, Probe) {
  auto p = [](const std::u16string& s) { std::cout << zrk::toUtf8Lossy(s) << "\n"; };
  p(terms.cursorText({u"a\"b.zrk", 12, 3}));
  p(terms.generalKindText(generalExceptionKind::zarnik_exception));
  p(terms.responseText(action{u"say \"hi\""}));
  p(terms.responseText(continue_{}));
  p(terms.responseText(break_{}));
  std::vector<std::u16string> l{u"a", u"b"};
  p(terms.stringListText(l));
  p(terms.kindText(bp{true}));
  p(terms.kindText(bm{}));
  p(terms.addressText(src{u"m", cursNormal{{u"f", 0, 1}}}));
  p(terms.addressText(src{u"m", cursSymbol{{u"x", u"y"}, -4}}));
  p(terms.addressText(asm_{0x10000000000ull, u"ctx"}));
  p(terms.addressText(mem{5, 2, pure{4}}));
  p(terms.addressText(mem{5, 2, fact{u"f"}}));
  auto c = terms.tryCursor(u"sourceCursor(\"x\",4,5)");
  ASSERT_TRUE(c);
  p(c->fileName);
  std::cout << c->line << " " << c->position << "\n";
  auto r = terms.tryResponse(u"action(\"q\")");
  ASSERT_TRUE(r);
  p(std::get<action>(*r).text);
  EXPECT_TRUE(terms.tryResponse(u"continue"));
  EXPECT_TRUE(terms.tryResponse(u"continue()"));
  EXPECT_TRUE(terms.tryGeneralKind(u"zarnik_exception"));
  EXPECT_EQ(terms.stringList(u"[\"a\",\"b\"]").size(), 2u);
  auto e = runTimeErrorOf([&] { terms.stringList(u"[a"); });
  std::cout << e.code() << " " << zrk::toUtf8Lossy(e.description()) << "\n";
}

}  // namespace
}  // namespace storage::testing
