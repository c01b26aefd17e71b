// Source positions of the syntax tree: source files, packed positions,
// short cursors, comments and cursors.
//
// A packed position is the line shifted left by 12 bits or-ed with the column
// (a column above 4095 is stored as 4095, as the lexer stores token columns);
// packed positions compare as unsigned numbers, which orders them by line and
// then by column. The run time's packCursor keeps the column's low 12 bits
// instead; a caller specified to pack that way uses it, not packCursor here.
//
// Cursor objects have identity: the parser reuses one cursor for a token and
// everything made from it, and comment moves change the comment lists of a
// cursor in place, so trees hold cursor pointers and readers get the object
// held in the tree. Source-file objects live for the whole compilation
// (messages and recycled scopes outlive the tree that named them), so
// whatever outlives a tree keeps the short cursor by value: messages, the
// option model's cursor, the recycle stock.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "foundation/list.h"

namespace zrk::syntax {

using packedCursor = uint32_t;

inline constexpr uint32_t maxColumn = 4095;

constexpr packedCursor packCursor(uint32_t line, uint32_t column) {
  return (line << 12) | (column > maxColumn ? maxColumn : column);
}
constexpr uint32_t lineOf(packedCursor p) { return p >> 12; }
constexpr uint32_t columnOf(packedCursor p) { return p & maxColumn; }

// The file a cursor points into. fileName is normalized (backslashes, no
// doubled backslash after the first character); originalFileName is the name
// as the caller gave it. The objects are made by an inputSourceFiles store
// and live as long as it.
class inputSourceFile {
 public:
  inputSourceFile(std::u16string_view normalizedName, std::u16string_view originalFileName)
      : fileName_(normalizedName), originalFileName_(originalFileName) {}

  const std::u16string& fileName() const { return fileName_; }
  const std::u16string& originalFileName() const { return originalFileName_; }

 private:
  std::u16string fileName_;
  std::u16string originalFileName_;
};

// The source-file objects of one compilation (or one parser's life): the
// cursors of any tree, any message and any recycled scope may name a file
// long after its tree is gone, so the objects stay until the store goes.
// Objects never move.
class inputSourceFiles {
 public:
  // A new source-file object; fileName is normalized.
  const inputSourceFile* create(std::u16string_view fileName, std::u16string_view originalFileName);

 private:
  std::deque<inputSourceFile> files_;
};

// "/" becomes "\", then every doubled backslash after position 0 becomes one
// (a leading "\\" of a network name stays).
std::u16string normalizeFileName(std::u16string_view name);

struct shortCursor {
  const inputSourceFile* file;
  packedCursor start;
  packedCursor end;

  // The same source-file object and the same two positions.
  friend bool operator==(const shortCursor&, const shortCursor&) = default;
};

struct comment {
  shortCursor where;
  std::u16string_view text;  // as written, delimiters included
  bool isBlock;
};

struct cursor {
  shortCursor where;
  List<const comment*> preComments;
  List<const comment*> postComments;

  const inputSourceFile* file() const { return where.file; }
  packedCursor start() const { return where.start; }
  packedCursor end() const { return where.end; }
};

}  // namespace zrk::syntax
