// Any text consulted as a script: the run time's numbered error or a
// statement list whose statements are all walked (kinds, arguments and
// text forms); a crash, a hang or a bad read is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ide/debugger/scriptEngine/scriptInput.h"
#include "runtime/kernel/runTimeError.h"

namespace {

using namespace zrk::ide::scriptEngine;

void walk(const scriptInput& input, Term list, unsigned depth) {
  for (; !scriptInput::isEmpty(list); list = scriptInput::tail(list)) {
    Term statement = scriptInput::head(list);
    statementKind kind = input.kind(statement);
    const statementRow& row = rowOf(kind);
    for (unsigned i = 0; i < row.arity; ++i) {
      switch (row.arguments[i]) {
        case argumentKind::integer:
          scriptInput::integerArgument(statement, i);
          break;
        case argumentKind::unsignedInteger:
          scriptInput::unsignedArgument(statement, i);
          break;
        case argumentKind::string:
          scriptInput::stringArgument(statement, i);
          break;
        case argumentKind::boolean:
          scriptInput::booleanArgument(statement, i);
          break;
        case argumentKind::statements:
          if (depth < 64) walk(input, scriptInput::listArgument(statement, i), depth + 1);
          break;
      }
    }
    if (depth < 8) input.text(statement);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static scriptInput input;
  std::u16string text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  try {
    if (std::optional<Term> statements = input.consult(text)) walk(input, *statements, 0);
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
  }
  return 0;
}
