#include "runtime/support/targetServices.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/binaryCompression.h"

namespace ZRK::RunTime {
namespace {

// The bytes of a binary given by its data address; a size word below 4
// cannot belong to a binary.
std::span<const uint8_t> bytesOf(const uint8_t* data) {
  uint32_t sizeWord = Binary::readSizeWord(data);
  if (sizeWord < Binary::sizeWordBytes) ZRK::Kernel::RunTimeError(invalidHeaderError);
  return {data, sizeWord - Binary::sizeWordBytes};
}

}  // namespace

uintptr_t invokeHtmlHelpW(uintptr_t, const char16_t*, uint32_t, uintptr_t) { return 0; }

Binary compressBinary(const uint8_t* data) { return CompressBinary(bytesOf(data)); }

Binary expandBinary(const uint8_t* data) { return expandCurrentFormat(bytesOf(data)); }

}  // namespace ZRK::RunTime
