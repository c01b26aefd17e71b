#include "compiler/api/syntaxCursor.h"

#include <deque>
#include <mutex>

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

const inputSourceFile* inputSourceFile::create(std::u16string_view fileName,
                                               std::u16string_view originalFileName) {
  // Run lifetime: cursors of any tree, any message and any recycled scope
  // may name the file long after its tree is gone.
  static std::mutex lock;
  static std::deque<inputSourceFile> files;
  std::u16string normalized = normalizeFileName(fileName);
  std::lock_guard guard(lock);
  return &files.emplace_back(normalized, originalFileName);
}

}  // namespace zrk::syntax
