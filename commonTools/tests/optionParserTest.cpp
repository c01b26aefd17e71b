#include <gtest/gtest.h>

#include <fstream>

#include "commonTools/optionTokens.h"
#include "commonTools/textFileReader.h"
#include "commonTools/tests/optionRecorder.h"
#include "foundation/exception.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

using testing::OptionRecorder;

std::vector<std::u16string> tokens(std::u16string_view text) {
  std::vector<std::u16string> out;
  OptionTokens t(text);
  while (auto p = t.next()) {
    char16_t kind = p->kind == FirstSymbolKind::options ? u'/' : p->kind == FirstSymbolKind::redirection ? u'@' : u'=';
    out.push_back(kind + p->text);
  }
  return out;
}

TEST(OptionTokens, CutsParametersAsTheCommandLineRulesSay) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> expected;  // kind character ('=' for a source file) + text
  };
  const Case cases[] = {
      {u"", {}},
      {u"   \t\n ", {}},
      {u"a.zar \"b c.zar\" -W:x", {u"=a.zar", u"=\"b c.zar\"", u"/W:x"}},
      {u"\"open quote runs on\nnext", {u"=\"open quote runs on", u"=next"}},
      {u"/I:\"c:\\my dir\" a.zar", {u"/I:\"c:\\my dir\"", u"=a.zar"}},
      {u"a /", {u"=a"}},
      {u"- name", {u"=name"}},
      {u"# comment /x\n/y", {u"/y"}},
      {u"# only a comment", {}},
      {u"a#b", {u"=a#b"}},
      {u"a\tb c", {u"=a\tb", u"=c"}},
      {u"a\r\nb", {u"=a\r", u"=b"}},
      {u"@opt.txt x", {u"@opt.txt", u"=x"}},
      {u"x", {u"=x"}},
      {u"/", {}},
      {u"@", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.text), c.expected);
}

TEST(OptionParser, SourceFilesKeepOrderAndLoseOnePairOfQuotes) {
  OptionRecorder r;
  CompilerOptions o = r.parse(u"  a.zar \"b c.zar\" -W:ASERROR \"\" \"x  ");
  EXPECT_EQ(o.getSourceFileNames(), (std::vector<std::u16string>{u"a.zar", u"b c.zar", u"\"\"", u"\"x"}));
  EXPECT_EQ(o.filesCount(), 4u);
  EXPECT_EQ(o.commandLine(), u"  a.zar \"b c.zar\" -W:ASERROR \"\" \"x  ");
  EXPECT_TRUE(r.reports.empty());
}

TEST(OptionParser, UnknownOptionIsReportedAndParsingGoesOn) {
  OptionRecorder r;
  CompilerOptions o = r.parse(u"/BOGUS:1 /MAXE:5 /VERSIONX a.zar");
  EXPECT_EQ(r.reports, (std::vector<std::u16string>{u"option:BOGUS:1", u"option:VERSIONX"}));
  EXPECT_EQ(o.maxErrors(), 5u);
  EXPECT_EQ(o.filesCount(), 1u);
}

class OptionFiles : public ::testing::Test {
 protected:
  std::u16string write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    return path::fromHostPath(folder.file(name));
  }
  platform::testing::ScratchFolder folder;
};

TEST_F(OptionFiles, AreParsedInPlaceWithCommentsAndCrLf) {
  std::u16string opt = write("opt.txt", "# settings\r\n/MAXE:7\r\nb.zar # a comment: a parameter starting with # ends the line\r\n/MAXE:8\r\n");
  OptionRecorder r;
  CompilerOptions o = r.parse(u"a.zar @" + opt + u" /MAXE:9 c.zar");
  EXPECT_EQ(o.getSourceFileNames(), (std::vector<std::u16string>{u"a.zar", u"b.zar", u"c.zar"}));
  EXPECT_EQ(o.maxErrors(), 9u);
  EXPECT_TRUE(r.reports.empty());
}

TEST_F(OptionFiles, SameFileTwiceIsRefusedTheSecondTime) {
  std::u16string opt = write("opt.txt", "x.zar\n");
  OptionRecorder r;
  CompilerOptions o = r.parse(u"@" + opt + u" @" + opt);
  EXPECT_EQ(o.getSourceFileNames(), (std::vector<std::u16string>{u"x.zar"}));
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0], u"option:" + opt + u" Fatal error: recursive redirection during options parsing");
}

TEST_F(OptionFiles, AFileNamingItselfIsReadOnce) {
  std::u16string self = path::fromHostPath(folder.file("self.txt"));
  write("self.txt", "y.zar @" + toUtf8(self) + "\nz.zar\n");
  OptionRecorder r;
  CompilerOptions o = r.parse(u"@" + self);
  EXPECT_EQ(o.getSourceFileNames(), (std::vector<std::u16string>{u"y.zar", u"z.zar"}));
  EXPECT_EQ(r.reports.size(), 1u);
}

TEST_F(OptionFiles, QuotedNameWithBlankAndUtf16File) {
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("u.zar\r\n")) bytes += std::string{c, '\0'};
  std::u16string opt = write("my opt.txt", bytes);
  OptionRecorder r;
  CompilerOptions o = r.parse(u"@\"" + opt + u"\"");
  EXPECT_EQ(o.getSourceFileNames(), (std::vector<std::u16string>{u"u.zar"}));
  EXPECT_TRUE(r.reports.empty());
}

// The text as the option reader and the source excerpts see it: the
// encoding by its mark, each CR LF pair made one LF, a lone CR kept.
TEST_F(OptionFiles, TextFilesAreDecodedWithSingleLineEnds) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"", u""},
      {"plain ascii text, longer than one block\n", u"plain ascii text, longer than one block\n"},
      {"a\r\nb\r\r\nc\rd\r", u"a\nb\r\nc\rd\r"},
      {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n", u"\u00e9t\u00e9\n"},
      {"bad \xC3( byte", u"bad \uFFFD( byte"},
      {std::string("\xFF\xFE" "a\0\r\0\n\0\xAC\x20", 10), u"a\n\u20ac"},
      {std::string("\xFE\xFF" "\0a\0\r\0\n\0", 9), u"a\n"},  // the odd last byte is no unit
  };
  for (const Case& c : cases) EXPECT_EQ(readTextFile(write("t.txt", c.bytes)), c.text) << c.bytes;
}

TEST_F(OptionFiles, MissingFileIsReportedByItsNameAsWritten) {
  OptionRecorder r;
  CompilerOptions o = r.parse(u"@\"no such.txt\" /MAXE:3");
  EXPECT_EQ(r.reports, (std::vector<std::u16string>{u"option:\"no such.txt\""}));
  EXPECT_EQ(o.maxErrors(), 3u);
  EXPECT_THROW(readTextFile(u"no such.txt"), Exception);
  EXPECT_THROW(readTextFile(path::fromHostPath(folder.path().string())), Exception);  // a folder is no option file
}

}  // namespace
}  // namespace zrk::compiler

namespace zrk::compiler {
namespace {

// Texts made of the characters the parser gives meaning to, and a few
// more: parsing never raises, every report goes to a callback, and each
// source file name is non-empty.
TEST(OptionParser, ArbitraryTextsNeverStopTheParser) {
  const std::u16string alphabet = u"/-@#\":;,+*? \t\n\rabcWXMAEIO0179.\\\u00e4";
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    for (uint32_t n = next() % 40; n > 0; --n) text += alphabet[next() % alphabet.size()];
    OptionRecorder r;
    CompilerOptions o = r.make();
    ASSERT_NO_THROW(o.parse(text));
    for (const std::u16string& file : o.getSourceFileNames()) EXPECT_FALSE(file.empty());
    EXPECT_EQ(o.filesCount(), o.getSourceFileNames().size());
  }
}

}  // namespace
}  // namespace zrk::compiler
