#include "runtime/support/collectedResults.h"

#include <cstring>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/binaryBlock.h"
#include "runtime/support/binaryCompression.h"

namespace ZRK::RunTime {

namespace {

// Room for count units and a terminator. A size that wraps is asked for as
// the largest request, which no heap satisfies (206).
template <typename Unit>
Unit* terminatedBlock(size_t count) {
  size_t size = count >= SIZE_MAX / sizeof(Unit) ? SIZE_MAX : (count + 1) * sizeof(Unit);
  auto* block = static_cast<Unit*>(ZRK::Kernel::AllocAtomicHeap(size));
  block[count] = 0;
  return block;
}

}  // namespace

const char16_t* newString(std::u16string_view text) {
  char16_t* copy = terminatedBlock<char16_t>(text.size());
  if (!text.empty()) std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  return copy;
}

const char* newString8(std::string_view text) {
  char* copy = terminatedBlock<char>(text.size());
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  return copy;
}

ZRK::Kernel::TBinary newBinary(std::span<const uint8_t> bytes, bool atomic) {
  if (bytes.empty()) return ZRK::Kernel::CreateBinary(0, atomic);
  // The size word is 32 bits: a binary it cannot describe is the largest
  // request.
  size_t size = bytes.size() > UINT32_MAX - Binary::sizeWordBytes ? SIZE_MAX : bytes.size() + Binary::sizeWordBytes;
  auto* block = static_cast<uint8_t*>(atomic ? ZRK::Kernel::AllocAtomicHeap(size) : ZRK::Kernel::AllocHeap(size));
  uint32_t sizeWord = static_cast<uint32_t>(size);
  std::memcpy(block, &sizeWord, sizeof sizeWord);
  std::memcpy(block + Binary::sizeWordBytes, bytes.data(), bytes.size());
  return block + Binary::sizeWordBytes;
}

std::span<const uint8_t> binaryBytes(const uint8_t* binary) {
  uint32_t sizeWord = Binary::readSizeWord(binary);
  if (sizeWord < Binary::sizeWordBytes) ZRK::Kernel::RunTimeError(invalidHeaderError);
  return {binary, sizeWord - Binary::sizeWordBytes};
}

}  // namespace ZRK::RunTime
