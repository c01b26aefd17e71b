#include "platform/threadLocale.h"

namespace zrk::platform {

bool setThreadLocale(uint32_t) { return true; }

}  // namespace zrk::platform
