#include "platform/jui/byteCursor.h"

namespace ZRK_JUI {

ByteCursor::ByteCursor(std::span<const uint8_t> bytes, size_t offset) : bytes_(bytes), offset_(offset) {
  if (offset > bytes.size()) {
    offset_ = bytes.size();
    ok_ = false;
  }
}

bool ByteCursor::has(size_t n) {
  if (n <= remaining()) return true;
  offset_ = bytes_.size();
  ok_ = false;
  return false;
}

uint8_t ByteCursor::u8() {
  if (!has(1)) return 0;
  return bytes_[offset_++];
}

uint16_t ByteCursor::u16() {
  if (!has(2)) return 0;
  uint16_t v = static_cast<uint16_t>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
  offset_ += 2;
  return v;
}

uint32_t ByteCursor::u32() {
  uint32_t low = u16();
  return low | static_cast<uint32_t>(u16()) << 16;
}

std::span<const uint8_t> ByteCursor::take(size_t n) {
  if (!has(n)) return {};
  auto part = bytes_.subspan(offset_, n);
  offset_ += n;
  return part;
}

void ByteCursor::skip(size_t n) {
  if (has(n)) offset_ += n;
}

void ByteCursor::seek(size_t offset) {
  if (offset > bytes_.size()) {
    offset_ = bytes_.size();
    ok_ = false;
    return;
  }
  offset_ = offset;
}

void ByteCursor::align(size_t alignment) { skip((alignment - offset_ % alignment) % alignment); }

std::u16string ByteCursor::text16() {
  std::u16string text;
  while (ok_) {
    char16_t c = u16();
    if (!ok_ || c == 0) break;
    text.push_back(c);
  }
  return text;
}

NameOrOrdinal ByteCursor::nameOrOrdinal() {
  NameOrOrdinal name;
  if (remaining() >= 2 && bytes_[offset_] == 0xFF && bytes_[offset_ + 1] == 0xFF) {
    skip(2);
    name.isOrdinal = true;
    name.ordinal = u16();
    return name;
  }
  name.text = text16();
  return name;
}

}  // namespace ZRK_JUI
