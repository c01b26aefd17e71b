// The one writing session and the one reader file of the process, which
// the exports act on (their interface has no place for a context), and the
// forms in which the exports take their arguments.
#pragma once

#include <string_view>

#include "resources/resWriter.h"
#include "resources/resourceReader.h"

namespace ZrkResource {

ResWriter& processWriter();
ResReader& processReader();

// A text argument; null is the empty text.
inline std::u16string_view argumentText(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace ZrkResource
