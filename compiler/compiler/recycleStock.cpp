#include "compiler/compiler/recycleStock.h"

#include "foundation/path.h"

namespace zrk::compiler {
namespace {

template <class Value>
const std::vector<Value>& valuesOf(const std::map<std::u16string, std::vector<Value>>& tree, std::u16string_view file) {
  static const std::vector<Value> none;
  auto it = tree.find(recycleStock::_fileName2SearchName(file));
  return it == tree.end() ? none : it->second;
}

}  // namespace

std::u16string recycleStock::_fileName2SearchName(std::u16string_view file) { return path::lowerName(file); }

void recycleStock::setFile2includes(std::u16string_view file, std::u16string_view includedFile,
                                    const syntax::shortCursor& cursor) {
  file2includes_[_fileName2SearchName(file)].push_back({std::u16string(includedFile), cursor});
}

void recycleStock::setFile2scopes(std::u16string_view file, eScopeSupport& scope) {
  file2scopes_[_fileName2SearchName(file)].push_back(&scope);
}

const std::vector<recycleStock::fileCursor>& recycleStock::_file2includes_nd(std::u16string_view file) const {
  return valuesOf(file2includes_, file);
}

const std::vector<eScopeSupport*>& recycleStock::_file2scopes_nd(std::u16string_view file) const {
  return valuesOf(file2scopes_, file);
}

}  // namespace zrk::compiler
