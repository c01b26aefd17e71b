// The severity of a compiler message, shared by the option model (warning
// settings), the message manager and the development environment.
#pragma once
#include <cstdint>

namespace zrk::compiler {

// Ordered: every "maximal severity" compares in this sequence. skipMessage
// means the message is neither counted nor shown.
enum class Severity : uint8_t { skipMessage, information, warning, error, fatalError };

inline Severity maxSeverity(Severity a, Severity b) { return a < b ? b : a; }

}  // namespace zrk::compiler
