#include "platform/jui/juiError.h"

#include <string_view>

#include "runtime/kernel/runTimeError.h"

namespace ZRK_JUI {

namespace {

// The kernel keeps at most this many characters of a description.
constexpr size_t descriptionRoom = 1023;

// Descriptions are put together in a buffer on the stack: in the x86 build
// the raise leaves this frame without running destructors, so nothing here
// may own heap memory.
struct Description {
  char16_t text[descriptionRoom];
  size_t length = 0;

  void append(std::u16string_view part) {
    size_t n = part.copy(text + length, descriptionRoom - length);
    length += n;
  }
  std::u16string_view view() const { return {text, length}; }
};

uintptr_t raisePoint(void* returnAddress) { return reinterpret_cast<uintptr_t>(returnAddress) - 1; }

}  // namespace

void XKWB_runJuiException(unsigned code, std::u16string_view message) {
  Description description;
  description.append(message);
  ZRK::Kernel::raiseWithDescription(code, description.view(), raisePoint(__builtin_return_address(0)));
}

void XKWB_runJuiException2(unsigned code, std::u16string_view message, std::u16string_view fileName) {
  Description description;
  description.append(message);
  description.append(u" : '");
  description.append(fileName);
  description.append(u"'");
  ZRK::Kernel::raiseWithDescription(code, description.view(), raisePoint(__builtin_return_address(0)));
}

}  // namespace ZRK_JUI
