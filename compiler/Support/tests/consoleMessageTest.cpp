#include "compiler/Support/consoleMessage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "compiler/api/basicTypes.h"
#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

// Marks what the console would show in red.
class MarkingOutput : public StringOutput {
 public:
  void writeAlarm(std::u16string_view text) override { write(u"[" + std::u16string(text) + u"]"); }
};

std::u16string show(const Msg& msg, Severity severity, std::u16string_view commandLine = u"") {
  CompilerOptions options = CompilerOptions::newDefault({});
  options.parse(commandLine);
  MarkingOutput out;
  writeConsoleMessage(msg, severity, out, options);
  return out.text();
}

TEST(ConsoleMessage, LineFormsAndColour) {
  // Shown under the name the compiler was given; read again under the other.
  syntax::inputSourceFiles files;
  auto* file = files.create(u"a.zar", u"c:\\p\\a.zar");
  syntax::shortCursor c{file, syntax::packCursor(12, 7), syntax::packCursor(12, 9)};
  EXPECT_EQ(show(Msg{Severity::error, 5, basicTypes::predefinedShortCursor, u"T", {}, {}}, Severity::error),
            u"[error c005: ]T\n");
  EXPECT_EQ(show(Msg{Severity::warning, 1234, c, u"T", {}, {}}, Severity::warning), u"c:\\p\\a.zar(12,7) : warning c1234: T\n");
  EXPECT_EQ(show(Msg{Severity::fatalError, 98, c, u"T", {c}, {}}, Severity::fatalError),
            u"c:\\p\\a.zar(12,7) : [fatal c098: ]T\n        c:\\p\\a.zar(12,7) : See also\n");
  EXPECT_EQ(show(Msg{Severity::information, 995, c, u"T", {}, {}}, Severity::information),
            u"c:\\p\\a.zar(12,7) : information c995: T\n");
}

TEST(ConsoleMessage, ExcerptsUnderlineTheRange) {
  platform::testing::ScratchFolder folder;
  std::ofstream(folder.file("s.zar"), std::ios::binary) << "line one\r\nline two\r\nabcdefghijkl\nfourth\n";
  std::u16string name = path::fromHostPath(folder.file("s.zar"));
  syntax::inputSourceFiles files;
  auto* file = files.create(name, u"s.zar");
  struct Case {
    uint32_t l1, c1, l2, c2;
    const char16_t* excerpt;
  };
  const Case cases[] = {
      {3, 5, 3, 9, u"abcdefghijkl\n    ~~~~\n"},
      {3, 5, 3, 40, u"abcdefghijkl\n    ~~~~~~~~\n"},          // end beyond the line: to its last character
      {2, 3, 4, 2, u"line two\n  ~~~~~~\nabcdefghijkl\n~~~~~~~~~~~~\nfourth\n~\n"},
      {3, 9, 3, 5, u"abcdefghijkl\n        \n"},              // end before start: no tildes
      {9, 1, 9, 3, u"\n\n"},  // past the end of the text: an empty line, nothing to underline
  };
  for (const Case& c : cases) {
    syntax::shortCursor cursor{file, syntax::packCursor(c.l1, c.c1), syntax::packCursor(c.l2, c.c2)};
    std::u16string head = u"s.zar(" + std::u16string(1, char16_t(u'0' + c.l1)) + u"," +
                          (c.c1 >= 10 ? u"" : std::u16string(1, char16_t(u'0' + c.c1))) + u") : ";
    EXPECT_EQ(show(Msg{Severity::warning, 507, cursor, u"T", {}, {}}, Severity::warning, u"/L:ERRORTEXT"),
              std::u16string(c.excerpt) + head + u"warning c507: T\n");
  }
  syntax::shortCursor missing{files.create(u"no-such-file", u"m"), syntax::packCursor(1, 1), syntax::packCursor(1, 2)};
  // A source that cannot be read again: the message without its excerpt.
  EXPECT_EQ(show(Msg{Severity::warning, 507, missing, u"T", {}, {}}, Severity::warning, u"/L:ERRORTEXT"),
            u"m(1,1) : warning c507: T\n");
}

}  // namespace
}  // namespace zrk::compiler
