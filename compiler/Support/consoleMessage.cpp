#include "compiler/Support/consoleMessage.h"

#include <algorithm>
#include <optional>

#include "commonTools/textFileReader.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/api/basicTypes.h"
#include "foundation/exception.h"
#include "foundation/format.h"

namespace zrk::compiler {
namespace {

// Line n (from 1) of a text; empty past its end.
std::u16string_view lineOf(std::u16string_view text, uint32_t n) {
  size_t start = 0;
  for (uint32_t i = 1; i < n; ++i) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) return {};
    start = end + 1;
  }
  size_t end = text.find(u'\n', start);
  return text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
}

// The lines of the range, each followed by its underline: the first from
// the start column, middle lines whole, the last up to the end column (the
// column after the range). A range that would give a negative length gets
// no tildes.
void underscore(uint32_t line1, uint32_t line2, uint32_t column1, uint32_t column2, std::u16string_view text,
                TextOutput& out) {
  for (uint32_t line = line1;; ++line) {
    std::u16string_view s = lineOf(text, line);
    int64_t lineEnd = int64_t(s.size()) + 1;
    int64_t to = line == line2 || line > line2 ? std::min<int64_t>(column2, lineEnd) : lineEnd;
    int64_t from = line == line1 ? column1 : 1;
    out.write(s);
    out.write(u"\n");
    out.write(std::u16string(size_t(std::max<int64_t>(from - 1, 0)), u' '));
    out.write(std::u16string(size_t(std::max<int64_t>(to - from, 0)), u'~'));
    out.write(u"\n");
    if (line >= line2) return;
  }
}

void displayMessageHead(std::u16string_view prefix, const syntax::shortCursor& cursor, TextOutput& stream,
                        const CompilerOptions& options) {
  if (basicTypes::isPredefinedCursor(cursor) || !cursor.file) return;
  uint32_t line1 = syntax::lineOf(cursor.start), column1 = syntax::columnOf(cursor.start);
  uint32_t line2 = syntax::lineOf(cursor.end), column2 = syntax::columnOf(cursor.end);
  if (options.isListingTextWithError() && line1 != 0) {
    // A source that can no longer be read loses its excerpt, not the
    // message: raising here would drop the rest of the file's messages.
    std::optional<std::u16string> text;
    try {
      text = readTextFile(cursor.file->fileName());
    } catch (const Exception&) {
    }
    if (text) underscore(line1, line2, column1, column2, *text, stream);
  }
  stream.write(zrk::format(u"%s%s(%u,%u) : ", prefix, cursor.file->originalFileName(), line1, column1));
}

}  // namespace

void writeConsoleMessage(const Msg& msg, Severity effective, TextOutput& stream, const CompilerOptions& options) {
  displayMessageHead(u"", msg.cursor, stream, options);
  std::u16string head = zrk::format(u"%s c%03u: ", messageFormatter::severity2Text(effective), msg.code);
  if (effective == Severity::error || effective == Severity::fatalError)
    stream.writeAlarm(head);
  else
    stream.write(head);
  stream.write(msg.text);
  stream.write(u"\n");
  for (const syntax::shortCursor& seeAlso : msg.seeAlso) {
    displayMessageHead(u"        ", seeAlso, stream, options);
    stream.write(u"See also\n");
  }
}

}  // namespace zrk::compiler
