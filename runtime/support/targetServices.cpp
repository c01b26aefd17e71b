#include "runtime/support/targetServices.h"

#include "runtime/support/collectedResults.h"
#include "runtime/support/binaryCompression.h"

namespace ZRK::RunTime {
uintptr_t invokeHtmlHelpW(uintptr_t, const char16_t*, uint32_t, uintptr_t) { return 0; }

Binary compressBinary(const uint8_t* data) { return CompressBinary(binaryBytes(data)); }

Binary expandBinary(const uint8_t* data) { return expandCurrentFormat(binaryBytes(data)); }

}  // namespace ZRK::RunTime
