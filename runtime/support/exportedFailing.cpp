#include <optional>

#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/support/binaryAccess.h"
#include "runtime/support/collectedResults.h"
#include "runtime/support/exportedForms.h"
#include "runtime/support/smallTermServices.h"
#include "runtime/support/stringFunctions.h"

namespace ZRK::RunTime::exported {

namespace {

// The found position, or a failure. Nothing of this frame needs cleaning
// up: Run_Fail leaves it without destructors.
uint32_t positionOrFail(std::optional<size_t> at) {
  if (!at) ZRK::Kernel::Run_Fail();
  return static_cast<uint32_t>(*at);
}

// The binary of a compact text under the given context, or a failure once
// the context is closed again.
TBinary compactOrFail(const char16_t* text, uintptr_t context, bool atomic) {
  TBinary made = ZRK::Kernel::inProfileContext(context, 0, [&]() -> TBinary {
    auto bytes = RunTime::toBinaryCompact(text);
    return bytes ? newBinary(bytes->bytes(), atomic) : nullptr;
  });
  if (!made) ZRK::Kernel::Run_Fail();
  return made;
}

}  // namespace

uint32_t searchForChar(const char16_t* s, char16_t c, uint32_t count) {
  return positionOrFail(RunTime::searchForChar(s, c, count));
}

uint32_t searchForChar8(const char* s, char c, uint32_t count) {
  return positionOrFail(RunTime::searchForChar8(s, c, count));
}

void tryCheckPosition(uint32_t count, const char16_t* s) {
  if (!RunTime::tryCheckPosition(count, s)) ZRK::Kernel::Run_Fail();
}

uint32_t binarySearch(const uint8_t* data, uint32_t dataLength, const uint8_t* pattern, uint32_t patternLength) {
  return positionOrFail(RunTime::binarySearch({data, dataLength}, {pattern, patternLength}));
}

void ZRK_STDCALL stringOverrunCheckEx(const void* string, uint32_t capacity, uint32_t charSize, int raise) {
  if (!RunTime::stringOverrunCheckEx(string, capacity, charSize, raise != 0)) ZRK::Kernel::Run_Fail();
}

TBinary toBinaryCompact(const char16_t* text) { return compactOrFail(text, ZRK::Kernel::context::binary, true); }

TBinary toBinaryCompactNonAtomic(const char16_t* text) {
  return compactOrFail(text, ZRK::Kernel::context::binaryNonAtomic, false);
}

}  // namespace ZRK::RunTime::exported
