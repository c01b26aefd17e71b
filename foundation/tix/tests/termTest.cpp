#include "foundation/tix/term.h"
#include "foundation/tix/termWriter.h"
#include "foundation/tix/unification.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zrk;
using namespace zrk::tix;

namespace {

TEST(TixTerms, WriteModes) {
  struct writeCase {
    term value;
    std::u16string_view write, quoted;
  };
  class something : public tixObject {};
  const writeCase cases[] = {
      {makeStr(u"a \"b\"\n"), u"a \"b\"\n", u"\"a \\\"b\\\"\\n\""},
      {makeChar(u'\''), u"'", u"'\\''"},
      {makeInt(-5), u"-5", u"-5"},
      {makeInt64(9000000000), u"9000000000", u"9000000000"},
      {makeReal(2), u"2.0", u"2.0"},
      {makeReal(0.1), u"0.1", u"0.1"},
      {makeReal(1e300), u"1e+300", u"1e+300"},
      {makePointer(0xbeef), u"0x0000BEEF", u"0x0000BEEF"},
      {makeObject(std::make_shared<something>()), u"<object>", u"<object>"},
      {makeList({makeInt(1), makeStr(u"s")}), u"[1,s]", u"[1,\"s\"]"},
      {makeList(makeInt(1), makeVar(u"T")), u"[1|T]", u"[1|T]"},
      {makeCmp(u"f", {makeAtom(u"a"), makeNill(), makeCmp(u"g", {makeVar()})}), u"f(a,[],g(_))", u"f(a,[],g(_))"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(writeTerm(c.value, writeMode::write), c.write);
    EXPECT_EQ(writeTerm(c.value, writeMode::quoted), c.quoted);
  }
}

TEST(TixTerms, UnificationRules) {
  trail t;
  EXPECT_TRUE(unify(makeInt(5), makeInt64(5), t));
  EXPECT_FALSE(unify(makeInt(5), makeReal(5), t));
  EXPECT_FALSE(unify(makeStr(u"a"), makeAtom(u"a"), t));
  term x = makeVar(u"X");
  // No variable gets a value that contains it.
  EXPECT_FALSE(unify(x, makeCmp(u"f", {x}), t));
  EXPECT_TRUE(x->isUnbound());
  size_t mark = t.mark();
  EXPECT_TRUE(unify(makeCmp(u"f", {x, makeInt(2)}), makeCmp(u"f", {makeInt(1), makeInt(2)}), t));
  EXPECT_EQ(deref(x).integer(), 1);
  t.undoTo(mark);
  EXPECT_TRUE(x->isUnbound());
  EXPECT_FALSE(unify(makeCmp(u"f", {x}), makeCmp(u"g", {x}), t));
  EXPECT_TRUE(identical(makeList({makeInt(1)}), makeList({makeInt(1)})));
  EXPECT_FALSE(identical(makeVar(), makeVar()));
}

TEST(TixTerms, LongStructuresAreWalkedAndFreedWithoutDeepRecursion) {
  std::vector<term> elements(100000, makeInt(1));
  term a = makeList(elements), b = makeList(elements);
  trail t;
  EXPECT_TRUE(unify(a, b, t));
  EXPECT_EQ(listElements(a)->size(), elements.size());
  // A chain of bound variables, as long.
  term first = makeVar();
  term current = first;
  for (int i = 0; i < 100000; ++i) {
    term next = makeVar();
    current->setTerm(makeCmp(u"s", {next}));
    current = next;
  }
  first.reset();
  a.reset();
  SUCCEED();
}

}  // namespace
