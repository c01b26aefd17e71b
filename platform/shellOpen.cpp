#include "platform/shellOpen.h"

#include <cstdio>

#include "foundation/ustring.h"

namespace zrk::platform {

namespace {

constexpr intptr_t noAssociation = 31;  // SE_ERR_NOASSOC

}  // namespace

intptr_t shellOpen(std::u16string_view, windowShow) { return noAssociation; }

bool askYesNo(std::u16string_view caption, std::u16string_view text) {
  std::fprintf(stderr, "%s\n%s\n", toUtf8Lossy(caption).c_str(), toUtf8Lossy(text).c_str());
  return false;
}

}  // namespace zrk::platform
