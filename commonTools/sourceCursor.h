// A position in a source file, as options and messages carry it.
//
// The least the option model and the message manager need until the
// parser's cursor type is shared: the source file's two names and the packed
// start and end positions (line << 12 | column, both from 1). The one
// predefined cursor, which denotes no place, has the start 0xFFFFF000.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace zrk::compiler {

struct SourceFileNames {
  std::u16string originalFileName;  // as the compiler was given it; shown in messages
  std::u16string fileName;          // as it was read; excerpts are read again from it
};

struct SourceCursor {
  static constexpr uint32_t predefinedStart = 0xFFFFF000u;

  std::shared_ptr<const SourceFileNames> file;
  uint32_t start = predefinedStart;
  uint32_t end = predefinedStart;

  static SourceCursor predefined() { return {}; }
  bool isPredefined() const { return start == predefinedStart; }

  static uint32_t pack(uint32_t line, uint32_t column) { return (line << 12) | (column & 0xFFFu); }
  static uint32_t lineOf(uint32_t packed) { return packed >> 12; }
  static uint32_t columnOf(uint32_t packed) { return packed & 0xFFFu; }

  // Same file object and same positions.
  friend bool operator==(const SourceCursor& a, const SourceCursor& b) {
    return a.file == b.file && a.start == b.start && a.end == b.end;
  }
};

}  // namespace zrk::compiler
