#include "platform/threadLocale.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

bool setThreadLocale(uint32_t localeId) { return SetThreadLocale(localeId) != 0; }

}  // namespace zrk::platform
