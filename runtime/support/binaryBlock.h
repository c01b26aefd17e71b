// A binary of the language with its byte layout: the 32-bit size word
// (byte count + 4, little-endian) directly before the data.
//
// The C++ routines work on this value, whose block lives in a vector it
// owns; the exported forms copy results to the collected heap
// (collectedResults.h). The layout is the same, so byte-pointer entry
// points can read the size word before the data.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace ZRK::RunTime {

class Binary {
 public:
  static constexpr size_t sizeWordBytes = 4;

  Binary() : Binary(0) {}
  explicit Binary(size_t count) : block_(sizeWordBytes + count, 0) { writeSizeWord(count); }
  static Binary copyOf(std::span<const uint8_t> bytes) {
    Binary b(bytes.size());
    if (!bytes.empty()) std::memcpy(b.data(), bytes.data(), bytes.size());
    return b;
  }

  uint8_t* data() { return block_.data() + sizeWordBytes; }
  const uint8_t* data() const { return block_.data() + sizeWordBytes; }
  size_t size() const { return block_.size() - sizeWordBytes; }
  std::span<const uint8_t> bytes() const { return {data(), size()}; }
  std::span<uint8_t> bytes() { return {data(), size()}; }
  // The stored word: byte count + 4.
  uint32_t sizeWord() const { return readSizeWord(data()); }

  // Shortens the binary (the size word follows).
  void shrink(size_t count) {
    if (count < size()) {
      block_.resize(sizeWordBytes + count);
      writeSizeWord(count);
    }
  }

  // The size word of a binary given by the address of its data.
  static uint32_t readSizeWord(const uint8_t* data) {
    const uint8_t* w = data - sizeWordBytes;
    return uint32_t{w[0]} | uint32_t{w[1]} << 8 | uint32_t{w[2]} << 16 | uint32_t{w[3]} << 24;
  }

  friend bool operator==(const Binary& a, const Binary& b) { return a.block_ == b.block_; }

 private:
  void writeSizeWord(size_t count) {
    uint32_t word = static_cast<uint32_t>(count + sizeWordBytes);
    for (size_t i = 0; i < sizeWordBytes; ++i) block_[i] = static_cast<uint8_t>(word >> (8 * i));
  }

  std::vector<uint8_t> block_;
};

}  // namespace ZRK::RunTime
