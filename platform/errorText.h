// The system's description of an errno code, the same text whatever the
// locale; empty for a code the system does not know.
#pragma once
#include <string>

namespace zrk::platform {

std::u16string errnoDescription(int code);

}  // namespace zrk::platform
