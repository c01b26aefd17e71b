// The layout stream: text broken into lines and indented by nested layout
// scopes instead of by line ends in the text itself.
//
// A scope opened with start_explicit and closed with stop has a kind:
//   all       every break point of the scope ends the line, and such a
//             scope with a break point forces every enclosing scope to
//             break as well;
//   allOrNone either all break points of the scope end lines or none does:
//             all do when the scope's text does not fit in the maximum line
//             length from where it starts, or when something inside forces
//             a break;
//   byNeed    a break point ends the line only when the text up to the next
//             break point of the scope (or the scope's end) would not fit;
//             the earlier pending break point is therefore taken first.
// A break point is `nl` or a line feed inside a written text; it belongs to
// the innermost open scope and writes nothing when it does not end the
// line. Outside every scope `nl` ends the line at once. A line that a break
// point of a scope starts is indented by one indent string for every
// indenting scope from the outermost down to that scope.
//
// Written lines lose their trailing blanks; a line of blanks only is
// written as an empty line, and never more than one empty line in a row
// (at most two line ends follow each other).
//
// Text is held until the outermost open scope closes: only then are all
// sizes known. Each laid-out line goes to the sink with its line end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

class ppStream {
 public:
  enum class kind : uint8_t { all, allOrNone, byNeed };
  // Receives finished text (whole lines with their line ends, and on
  // flush the started line up to its last non-blank character).
  using Sink = std::function<void(std::u16string_view)>;

  explicit ppStream(Sink sink);

  void maxLineLength(uint32_t columns) { maxLineLength_ = columns; }
  uint32_t maxLineLength() const { return maxLineLength_; }
  void indentString(std::u16string_view text);
  const std::u16string& indentString() const { return indentString_; }

  // Opens a scope of kind k inside the current one; with indent, the lines
  // its break points start are indented one step deeper.
  void start_explicit(kind k, bool indent = false);
  // Closes the innermost scope; without an open scope it does nothing.
  void stop();
  // Writes text; each line feed in it is a break point.
  void write(std::u16string_view text);
  // A break point of the innermost scope (the end of the line outside
  // every scope).
  void nl();
  // Calls writer on each element in order and writes separator between
  // consecutive ones; an empty range writes nothing.
  template <class Range, class Writer>
  void writeSeparated(const Range& elements, std::u16string_view separator, Writer&& writer) {
    bool first = true;
    for (auto&& e : elements) {
      if (!first) write(separator);
      first = false;
      writer(e);
    }
  }
  // Writes out what is laid out: with no scope open, all text including
  // the started line (without its trailing blanks, which stay pending);
  // with scopes open, nothing of theirs, since their layout is not known.
  void flush();
  // Closes every open scope and flushes.
  void close();

 private:
  enum class tokenKind : uint8_t { begin, end, text, brk };
  struct token {
    tokenKind tk;
    kind k;            // begin: the scope's kind
    bool indent;       // begin: whether it indents
    bool forced;       // begin: something inside forces a break
    uint32_t offset;   // text: start in text_
    uint32_t length;   // text: units
    int64_t size;      // begin: flat width; brk: width to the next break
  };

  void layOut();
  void breakLine(uint32_t depth);
  void emitLine();
  void put(std::u16string_view text);

  Sink sink_;
  uint32_t maxLineLength_ = 160;
  std::u16string indentString_ = u"    ";

  std::vector<token> tokens_;  // held until the outermost scope closes
  std::u16string text_;        // the held texts, one after the other
  uint32_t openScopes_ = 0;

  std::u16string line_;        // the line being laid out
  uint32_t column_ = 0;        // its width
  uint32_t lineEndsInRow_ = 1; // line ends since the last text (the start counts as one)
  size_t flushed_ = 0;         // units of line_ already given to the sink
};

}  // namespace zrk
