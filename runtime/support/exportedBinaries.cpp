#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/binaryAccess.h"
#include "runtime/support/binaryCompression.h"
#include "runtime/support/collectedResults.h"
#include "runtime/support/crc32.h"
#include "runtime/support/exportedForms.h"
#include "runtime/support/targetServices.h"

namespace ZRK::RunTime::exported {

namespace {

// A new binary of the bytes that make gives, under the binaries' context.
template <typename Make>
TBinary newBinaryOf(bool atomic, Make make) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::binary, 0, [&] {
    Binary made = make();
    return newBinary(made.bytes(), atomic);
  });
}

}  // namespace

TBinary CompressBinary(const uint8_t* binary) {
  return newBinaryOf(true, [&] { return RunTime::CompressBinary(binaryBytes(binary)); });
}

TBinary ExpandBinary(const uint8_t* compressed) {
  return newBinaryOf(true, [&] { return RunTime::ExpandBinary(binaryBytes(compressed)); });
}

TBinary ExpandBinaryNonAtomic(const uint8_t* compressed) {
  return newBinaryOf(false, [&] { return RunTime::ExpandBinaryNonAtomic(binaryBytes(compressed)); });
}

TBinary compressBinary(const uint8_t* binary) {
  return newBinaryOf(true, [&] { return RunTime::compressBinary(binary); });
}

TBinary expandBinary(const uint8_t* compressed) {
  return newBinaryOf(true, [&] { return RunTime::expandBinary(compressed); });
}

const char16_t* toStringCompact(const uint8_t* binary) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::binary, 0,
                                       [&] { return newString(RunTime::toStringCompact(binaryBytes(binary))); });
}

uint32_t Crc32Binary_i(const uint8_t* binary) { return RunTime::Crc32Binary_i(binaryBytes(binary)); }

uint32_t Crc32Binary_ii(const uint8_t* binary, uint32_t previous) {
  return RunTime::Crc32Binary_ii(binaryBytes(binary), previous);
}

}  // namespace ZRK::RunTime::exported
