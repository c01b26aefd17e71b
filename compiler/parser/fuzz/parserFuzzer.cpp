// libFuzzer target over the parser: arbitrary bytes, read as UTF-8 (bad
// sequences become U+FFFD) or, when the first byte is odd, as raw UTF-16
// code units, so that NULs, surrogates and characters above 126 reach the
// lexer. The parse, and the print of the tree it gives (whatever the
// errors), must end without a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/parser/yTreePP/yTreePP.h"
#include "compiler/parser/zrkParser.h"
#include "foundation/ustring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A parser per input: its source-file objects go with it.
  auto parser = zrk::zrkParserDll::_getZrkParser();
  std::u16string text;
  if (size > 0 && (data[0] & 1)) {
    for (std::size_t i = 1; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  } else {
    text = zrk::fromUtf8Lossy(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  uint32_t lines = 0;
  bool comments = size > 1 && (data[size - 1] & 1);
  auto tree = parser->_parse(u"fuzz.zar", u"fuzz.zar", text,
                             [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {},
                             comments, lines);
  if (tree.root) zrk::yTreePP([](std::u16string_view) {}).pp_ySyntaxTree(tree.root);
  return 0;
}
