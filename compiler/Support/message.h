// The compiler's diagnostics: one kind per entry of the message catalogue,
// with its typed arguments.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zrk::compiler {

enum class MessageKind : uint16_t {
#define ZRK_MESSAGE(kind, number, arguments, order, text, longText) kind,
#include "compiler/Support/messageCatalogue.inc"
#undef ZRK_MESSAGE
};

// string | char | unsigned | positiveOptional (-1 .. 2147483647).
using MessageArg = std::variant<std::u16string, char16_t, uint32_t, int32_t>;

struct Message {
  MessageKind kind;
  std::vector<MessageArg> args;
};

// A message of a kind with its arguments. Raises std::invalid_argument when
// the arguments do not have the kind's count and types: a fault of the
// reporting code, not of the user's input.
Message message(MessageKind kind, std::vector<MessageArg> args = {});

}  // namespace zrk::compiler
