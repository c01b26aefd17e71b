// The console form of a compiler message:
//   <file>(<line>,<col>) : <severity word> c<number>: <text>
// followed by one line per see-also position, indented by eight blanks and
// ending in "See also"; with "LISTING:ERRORTEXT" each position is preceded
// by its source lines with the range underlined by tildes. The severity
// word and number are shown in red for errors on a terminal. A source that
// can no longer be read shows no excerpt; the message line stays.
#pragma once
#include "commonTools/compilerOptions.h"
#include "commonTools/textOutput.h"
#include "compiler/Support/messageMgr.h"

namespace zrk::compiler {

void writeConsoleMessage(const Msg& msg, Severity effective, TextOutput& stream, const CompilerOptions& options);

}  // namespace zrk::compiler
