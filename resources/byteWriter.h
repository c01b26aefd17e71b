// Little-endian output of the writers: a growing byte vector with the
// field forms of resource data (16- and 32-bit words, terminated UTF-16
// texts, name-or-ordinal fields, zero padding) and patching of a field
// written before its value was known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ZrkResource {

class ByteWriter {
 public:
  std::span<const uint8_t> view() const { return out_; }
  size_t size() const { return out_.size(); }
  void clear() { out_.clear(); }

  void byte(uint8_t v) { out_.push_back(v); }
  void word(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void dword(uint32_t v) {
    word(static_cast<uint16_t>(v));
    word(static_cast<uint16_t>(v >> 16));
  }
  // The characters and a terminating 0 word.
  void text(std::u16string_view text) {
    for (char16_t c : text) word(c);
    word(0);
  }
  // The ordinal form (0xFFFF and the id) when text is empty.
  void nameOrOrdinal(std::u16string_view text, uint16_t ordinal) {
    if (text.empty()) {
      word(0xFFFF);
      word(ordinal);
    } else {
      this->text(text);
    }
  }
  void bytes(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
  void zeros(size_t n) { out_.resize(out_.size() + n, 0); }
  // Zero bytes up to the next multiple of 4 from the start.
  void align4() { zeros((4 - out_.size() % 4) % 4); }
  void patchWord(size_t at, uint16_t v) {
    out_[at] = static_cast<uint8_t>(v);
    out_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void patchDword(size_t at, uint32_t v) {
    patchWord(at, static_cast<uint16_t>(v));
    patchWord(at + 2, static_cast<uint16_t>(v >> 16));
  }

 private:
  std::vector<uint8_t> out_;
};

inline uint32_t roundUp4(uint32_t n) { return (n + 3) & ~3u; }

}  // namespace ZrkResource
