#include "platform/errorText.h"

#include <cstring>

#include "foundation/ustring.h"

namespace zrk::platform {

// The C library's texts are English in every locale here.
std::u16string errnoDescription(int code) {
  char text[256] = {};
  if (strerror_s(text, sizeof text, code) != 0) return {};
  return fromUtf8Lossy(text);
}

}  // namespace zrk::platform
