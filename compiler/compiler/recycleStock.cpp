#include "compiler/compiler/recycleStock.h"

#include "foundation/path.h"

namespace zrk::compiler::recycleStock {
namespace {

struct Stock {
  std::map<std::u16string, std::vector<fileCursor>> file2includes;
  std::map<std::u16string, std::vector<std::shared_ptr<eScope>>> file2scopes;
};

Stock& stock() {
  static Stock s;
  return s;
}

template <class Value>
const std::vector<Value>& valuesOf(const std::map<std::u16string, std::vector<Value>>& tree, std::u16string_view file) {
  static const std::vector<Value> none;
  auto it = tree.find(_fileName2SearchName(file));
  return it == tree.end() ? none : it->second;
}

}  // namespace

std::u16string _fileName2SearchName(std::u16string_view file) { return path::lowerName(file); }

void setFile2includes(std::u16string_view file, std::u16string_view includedFile, const syntax::shortCursor& cursor) {
  stock().file2includes[_fileName2SearchName(file)].push_back({std::u16string(includedFile), cursor});
}

void setFile2scopes(std::u16string_view file, std::shared_ptr<eScope> scope) {
  stock().file2scopes[_fileName2SearchName(file)].push_back(std::move(scope));
}

const std::vector<fileCursor>& _file2includes_nd(std::u16string_view file) {
  return valuesOf(stock().file2includes, file);
}

const std::vector<std::shared_ptr<eScope>>& _file2scopes_nd(std::u16string_view file) {
  return valuesOf(stock().file2scopes, file);
}

}  // namespace zrk::compiler::recycleStock
