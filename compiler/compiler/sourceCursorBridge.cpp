#include "compiler/compiler/sourceCursorBridge.h"

#include <map>
#include <memory>

namespace zrk::compiler {

SourceCursor sourceCursor(const syntax::cursor* at) {
  if (at == nullptr || at->file() == nullptr) return SourceCursor::predefined();
  // Source-file objects live for the run, and so do their records here.
  static std::map<const syntax::inputSourceFile*, std::shared_ptr<const SourceFileNames>> files;
  auto& record = files[at->file()];
  if (!record)
    record = std::make_shared<const SourceFileNames>(
        SourceFileNames{at->file()->originalFileName(), at->file()->fileName()});
  return SourceCursor{record, at->start(), at->end()};
}

}  // namespace zrk::compiler
