#include "foundation/ppStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/ustring.h"

namespace zrk {
namespace {

using K = ppStream::kind;

// Lays out what body writes into a stream of the given width.
std::string layout(uint32_t width, const std::function<void(ppStream&)>& body) {
  std::u16string out;
  ppStream s([&](std::u16string_view t) { out += t; });
  s.maxLineLength(width);
  body(s);
  s.close();
  return toUtf8Lossy(out);
}

// f(aaaa, bbbb, cccc) with a break point after each comma, in a scope of
// kind k.
void call(ppStream& s, K k, bool indent) {
  s.write(u"f(");
  s.start_explicit(k, indent);
  s.write(u"aaaa, \nbbbb, \ncccc");
  s.stop();
  s.write(u")");
}

struct ScopeCase {
  K kind;
  bool indent;
  uint32_t width;
  const char* expected;
};

TEST(PpStream, EachScopeKindWithAndWithoutIndentation) {
  const ScopeCase cases[] = {
      {K::all, false, 80, "f(aaaa,\nbbbb,\ncccc)"},
      {K::all, true, 80, "f(aaaa,\n    bbbb,\n    cccc)"},
      {K::allOrNone, false, 80, "f(aaaa, bbbb, cccc)"},
      {K::allOrNone, false, 12, "f(aaaa,\nbbbb,\ncccc)"},
      {K::allOrNone, true, 12, "f(aaaa,\n    bbbb,\n    cccc)"},
      {K::byNeed, false, 80, "f(aaaa, bbbb, cccc)"},
      {K::byNeed, false, 14, "f(aaaa, bbbb,\ncccc)"},
      {K::byNeed, true, 14, "f(aaaa, bbbb,\n    cccc)"},
  };
  for (const ScopeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " indent " << c.indent << " width " << c.width);
    EXPECT_EQ(layout(c.width, [&](ppStream& s) { call(s, c.kind, c.indent); }), c.expected);
  }
}

TEST(PpStream, IndentationAddsUpOverNestedIndentingScopes) {
  std::string text = layout(80, [](ppStream& s) {
    s.start_explicit(K::all, true);
    s.write(u"a\nb");
    s.start_explicit(K::all, false);
    s.write(u"\nc");
    s.start_explicit(K::all, true);
    s.write(u"\nd");
    s.stop();
    s.stop();
    s.stop();
  });
  EXPECT_EQ(text, "a\n    b\n    c\n        d");
}

TEST(PpStream, AForcedBreakBreaksTheEnclosingScopes) {
  // An allOrNone scope that would fit breaks because an `all` scope inside
  // it ends a line; one without such a scope stays on one line.
  auto body = [](bool comment) {
    return [comment](ppStream& s) {
      s.start_explicit(K::allOrNone, true);
      s.write(u"x, \n");
      s.start_explicit(K::allOrNone);
      s.write(u"y");
      if (comment) {
        s.start_explicit(K::all);
        s.write(u" % c \n");
        s.stop();
      }
      s.stop();
      s.write(u", \nz");
      s.stop();
    };
  };
  EXPECT_EQ(layout(80, body(false)), "x, y, z");
  EXPECT_EQ(layout(80, body(true)), "x,\n    y % c\n    ,\n    z");
}

TEST(PpStream, ByNeedTakesTheEarlierPendingBreakFirst) {
  // The outer break before g(...) breaks rather than one inside g.
  std::string text = layout(16, [](ppStream& s) {
    s.start_explicit(K::byNeed);
    s.write(u"ffff(\n");
    s.start_explicit(K::byNeed);
    s.write(u"g(bb, \ncc)");
    s.stop();
    s.stop();
  });
  EXPECT_EQ(text, "ffff(g(bb, cc)");
  text = layout(12, [](ppStream& s) {
    s.start_explicit(K::byNeed);
    s.write(u"ffff(\n");
    s.start_explicit(K::byNeed);
    s.write(u"g(bb, \ncc)");
    s.stop();
    s.stop();
  });
  EXPECT_EQ(text, "ffff(\ng(bb, cc)");
}

TEST(PpStream, NoTrailingBlanksAndAtMostOneEmptyLine) {
  std::string text = layout(80, [](ppStream& s) {
    s.start_explicit(K::all, true);
    s.write(u"a   \n\n\n\nb \n   \n\nc");
    s.stop();
    s.write(u"  ");
    s.nl();
    s.nl();
    s.nl();
    s.write(u"d  ");
  });
  EXPECT_EQ(text, "a\n\n    b\n\n    c\n\nd");
}

TEST(PpStream, NlOutsideEveryScopeEndsTheLineAtOnce) {
  std::u16string out;
  ppStream s([&](std::u16string_view t) { out += t; });
  s.write(u"one");
  s.nl();
  EXPECT_EQ(out, u"one\n");
  s.write(u"two  ");
  s.flush();
  EXPECT_EQ(out, u"one\ntwo");  // the trailing blanks wait for more text
  s.write(u"three");
  s.nl();
  EXPECT_EQ(out, u"one\ntwo  three\n");
}

TEST(PpStream, TextOfOpenScopesWaitsForTheOutermostStop) {
  std::u16string out;
  ppStream s([&](std::u16string_view t) { out += t; });
  s.start_explicit(K::all);
  s.write(u"a\nb");
  s.flush();
  EXPECT_EQ(out, u"");
  s.stop();
  s.flush();
  EXPECT_EQ(out, u"a\nb");
}

TEST(PpStream, WriteSeparatedAndSettings) {
  std::string text = layout(80, [](ppStream& s) {
    s.indentString(u"\t");
    EXPECT_EQ(s.maxLineLength(), 80u);
    std::u16string names[] = {u"a", u"b", u"c"};
    s.start_explicit(K::all, true);
    s.write(u"{\n");
    s.writeSeparated(names, u", \n", [&](const std::u16string& n) { s.write(n); });
    s.stop();
    s.writeSeparated(std::vector<std::u16string>{}, u"-", [&](const std::u16string& n) { s.write(n); });
  });
  EXPECT_EQ(text, "{\n\ta,\n\tb,\n\tc");
  ppStream d([](std::u16string_view) {});
  EXPECT_EQ(d.maxLineLength(), 160u);
  EXPECT_EQ(d.indentString(), u"    ");
}

}  // namespace
}  // namespace zrk
