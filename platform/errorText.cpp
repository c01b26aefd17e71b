#include "platform/errorText.h"

#include <cstring>

#include "foundation/ustring.h"

namespace zrk::platform {

std::u16string errnoDescription(int code) {
  const char* text = strerrordesc_np(code);
  return text ? fromUtf8Lossy(text) : std::u16string();
}

}  // namespace zrk::platform
