#include "symbolAtlas/atlasErrors.h"

#include <string>

namespace zrk::atlasError {

void raise(std::u16string_view raisePoint, std::u16string_view text, std::source_location where) {
  throw Exception(std::u16string(raisePoint), text, where);
}

void continueTrace(const traceId& cause, Exception e) {
  try {
    std::rethrow_exception(cause);
  } catch (...) {
    std::throw_with_nested(std::move(e));
  }
}

}  // namespace zrk::atlasError
