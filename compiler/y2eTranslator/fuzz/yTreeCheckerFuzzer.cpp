// libFuzzer target over phase 2: arbitrary bytes read as UTF-8 (bad
// sequences become U+FFFD), parsed, and the syntax tree, whatever the parse
// made of it, checked. Parse and check must end without a crash, a hang or
// a sanitizer report. (The parser's own target also feeds raw UTF-16.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "commonTools/textOutput.h"
#include "compiler/compiler/compilation.h"
#include "compiler/parser/zrkParser.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/ustring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // One compilation for the run; its messages are dropped after each input,
  // before the parser whose source-file objects they name goes.
  static zrk::compiler::Compilation c;
  auto parser = zrk::zrkParserDll::_getZrkParser();
  std::u16string text = zrk::fromUtf8Lossy(std::string_view(reinterpret_cast<const char*>(data), size));
  uint32_t lines = 0;
  auto tree = parser->_parse(
      u"fuzz.zar", u"fuzz.zar", text.c_str(),
      [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {}, false, lines);
  if (tree.root) zrk::compiler::yTreeChecker::checkSyntaxTree(c, tree.root);
  zrk::compiler::StringOutput discarded;
  c.messages.displayMessagesAndClear(discarded, c.state.options());
  return 0;
}
