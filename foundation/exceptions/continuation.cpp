#include "foundation/exceptions/continuation.h"

#include "foundation/ustring.h"

namespace zrk {

void continueException(Exception& e, std::u16string_view description,
                       std::initializer_list<Exception::ExtraValue> extras) {
  e.with(continuedName, description);
  for (const auto& [name, value] : extras) e.with(name, value);
}

Exception internalOf(const std::exception& other) { return internalException(fromUtf8Lossy(other.what())); }

}  // namespace zrk
