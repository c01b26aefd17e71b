#include "foundation/syntaxCursor.h"

namespace zrk::syntax {

std::u16string normalizeFileName(std::u16string_view name) {
  std::u16string out(name);
  for (auto& c : out)
    if (c == u'/') c = u'\\';
  // Repeatedly take the last doubled backslash while it lies after the start.
  for (;;) {
    auto at = out.rfind(u"\\\\");
    if (at == std::u16string::npos || at == 0) break;
    out.erase(at, 1);
  }
  return out;
}

const inputSourceFile* inputSourceFiles::create(std::u16string_view fileName,
                                                std::u16string_view originalFileName) {
  return &files_.emplace_back(normalizeFileName(fileName), originalFileName);
}

}  // namespace zrk::syntax
