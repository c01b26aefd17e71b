// How the checker reports: an error of the compilation's message manager at
// a tree cursor, and a see-also position attached to the error reported
// last (a predefined cursor names no place and is dropped by the manager).
#pragma once
#include <vector>

#include "compiler/Support/message.h"
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler::yTreeChecker {

inline void reportError(Compilation& c, const syntax::cursor* at, MessageKind kind,
                        std::vector<MessageArg> arguments = {}) {
  c.messages.errorAndContinue(basicTypes::_getShortCursor(at), message(kind, std::move(arguments)));
}

inline void reportSeeAlso(Compilation& c, const syntax::cursor* at) {
  c.messages.seeAlso(basicTypes::_getShortCursor(at));
}

}  // namespace zrk::compiler::yTreeChecker
