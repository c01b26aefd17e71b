// libFuzzer target over phases 1 to 4: arbitrary bytes read as UTF-8 (bad
// sequences become U+FFFD), parsed, checked and, when the parse left a
// tree, translated into a new unit of a fresh compilation, with every
// conditional block whose condition is decided translated; then, as the
// driver goes on while the messages allow it, semantic analysis: the
// declaration pass and the implementation pass. Includes are not followed.
// An internal error is a reported outcome (the driver turns it into a
// fatal message); anything else must end without a crash, a hang or a
// sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/compiler/compilation.h"
#include "compiler/parser/zrkParser.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlocksStorage.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/exception.h"
#include "foundation/ustring.h"

namespace {

using namespace zrk::compiler;

void phases3and4(Compilation& c, const zrk::yTree::ySyntaxTree* tree) {
  unit::eCompilationUnit* unit = y2eTranslator::_y2e_CreateAndTranslate(
      c, tree, c.state.options(), [](const zrk::syntax::cursor*, std::u16string_view, unit::eCompilationUnit&) {});
  while (conditionalBlocksStorage::y2eTranslateOneBlock_det(c, *unit)) {
  }
  if (!c.messages.toBeContinue()) return;
  semanticsAnalysis::semanticAnalyser(c, *unit, false);
  if (!c.messages.toBeContinue()) return;
  unit->actualizeImplementationsTable();
  semanticsAnalysis::semanticAnalyser(c, *unit, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The parser outlives the compilation, whose messages name its files.
  auto parser = zrk::zrkParserDll::_getZrkParser();
  Compilation c;
  std::u16string text = zrk::fromUtf8Lossy(std::string_view(reinterpret_cast<const char*>(data), size));
  uint32_t lines = 0;
  auto tree = parser->_parse(
      u"fuzz.zar", u"fuzz.zar", text.c_str(),
      [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {}, false, lines);
  if (!tree.root) return 0;
  yTreeChecker::checkSyntaxTree(c, tree.root);
  try {
    phases3and4(c, tree.root);
  } catch (const zrk::Exception& e) {
    if (e.kind() != fatalExceptionKind) throw;
  }
  return 0;
}
