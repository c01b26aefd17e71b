// Bounded little-endian reading of the binary templates the GUI library
// takes (dialog and menu templates, resource headers).
//
// A read past the end answers 0 (an empty text) and latches the cursor's
// failure, so that a walk can read a whole record and test ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ZRK_JUI {

// The name-or-ordinal field of templates and resource headers: the word
// 0xFFFF and a 16-bit ordinal, or a terminated UTF-16 text (the empty text,
// a lone 0 word, means none).
struct NameOrOrdinal {
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::u16string text;
};

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes, size_t offset = 0);

  bool ok() const { return ok_; }
  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  std::span<const uint8_t> whole() const { return bytes_; }

  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  // n bytes from here; fails when fewer remain.
  std::span<const uint8_t> take(size_t n);
  void skip(size_t n);
  // Moves to offset; fails when it lies past the end.
  void seek(size_t offset);
  // Moves to the next multiple of alignment from the start of the bytes.
  void align(size_t alignment);
  // A terminated UTF-16 text, the terminator consumed; fails (and answers
  // what was read) when the bytes end first.
  std::u16string text16();
  NameOrOrdinal nameOrOrdinal();

 private:
  bool has(size_t n);
  std::span<const uint8_t> bytes_;
  size_t offset_;
  bool ok_ = true;
};

}  // namespace ZRK_JUI
