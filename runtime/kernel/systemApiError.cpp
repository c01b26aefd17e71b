#include "runtime/kernel/systemApiError.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "foundation/ustring.h"
#include "platform/errorText.h"
#include "platform/process.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"

namespace ZRK::Kernel {

namespace {
constexpr size_t longApiName = 275;
}

void writeApiErrorLine(std::string_view apiName, int code) {
  std::string line = "!!! API Error: " + std::string(apiName);
  if (apiName.size() < longApiName) line += ". rc=" + std::to_string(code) + "\n";
  zrk::platform::debugOutput(zrk::fromUtf8Lossy(line));
}

void SystemAPIError(std::string_view apiName) {
  int code = errno;
  writeApiErrorLine(apiName, code);
  RunTimeError(13, {apiName, code, code});
}

char16_t* GetErrorCodeAsString(int code) {
  std::u16string wide = zrk::platform::errnoDescription(code);
  return CopyStringToHeapWithLength(wide.data(), wide.size());
}

}  // namespace ZRK::Kernel
