#include "resources/resErrors.h"

#include "platform/jui/juiError.h"

namespace ZrkResource {

void raiseResourceError(std::u16string_view message) { ZRK_JUI::XKWB_runJuiException(resourceError, message); }

void raiseResourceFileError(std::u16string_view message, std::u16string_view fileName) {
  ZRK_JUI::XKWB_runJuiException2(resourceError, message, fileName);
}

}  // namespace ZrkResource
