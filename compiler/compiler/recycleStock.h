// What a compilation remembers of every file processed so far, so that a
// later main file can take its scopes over instead of compiling it again:
// for each file the files it includes (with the directive's cursor) and the
// declaration scopes it declares (scope objects of the compilation's tree
// context, which outlives the stock). Keys are search names (lower-cased file
// names); every value inserted under a key is kept, in insertion order.
// One per compilation (Compilation::recycling); it only grows.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class recycleStock {
 public:
  struct fileCursor {
    std::u16string fileName;
    syntax::shortCursor cursor;
  };

  static std::u16string _fileName2SearchName(std::u16string_view file);
  void setFile2includes(std::u16string_view file, std::u16string_view includedFile, const syntax::shortCursor& cursor);
  void setFile2scopes(std::u16string_view file, eScopeSupport& scope);
  // Empty when nothing is recorded for file.
  const std::vector<fileCursor>& _file2includes_nd(std::u16string_view file) const;
  const std::vector<eScopeSupport*>& _file2scopes_nd(std::u16string_view file) const;

 private:
  std::map<std::u16string, std::vector<fileCursor>> file2includes_;
  std::map<std::u16string, std::vector<eScopeSupport*>> file2scopes_;
};

}  // namespace zrk::compiler
