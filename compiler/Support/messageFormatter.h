// The message catalogue: the number and English text of every compiler
// message, the severity words, the usage text, and the system error text
// of a caught exception.
#pragma once
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "commonTools/compilerSeverity.h"
#include "compiler/Support/message.h"

namespace zrk::compiler::messageFormatter {

struct CatalogueRow {
  MessageKind kind;
  uint32_t number;
  std::string_view name;
  std::string_view arguments;  // S string, C char, U unsigned, P positiveOptional
  std::string_view order;      // empty: in order; else one argument digit per placeholder
  std::u16string_view text;
  std::u16string_view longText;  // with " in pack '%'": runs for the development environment
};

// All rows in number order (the order of MessageKind).
std::span<const CatalogueRow> catalogue();
const CatalogueRow& row(MessageKind kind);

// What the three long forms need: whether the run writes the development
// environment's listing, and the main source file's name.
struct LongFormContext {
  bool isHxwlisting = false;
  std::u16string mainSourceName;
};

// The number and finished text of a message.
std::pair<uint32_t, std::u16string> getMessageDescription(const Message& msg, const LongFormContext& context);

std::u16string_view severity2Text(Severity severity);

// The usage text of zrkCompiler.
std::u16string getMiniHelp();

// The first string "ErrorDescription" among the exception's extra values;
// empty when it has none (or is no zrk::Exception).
std::u16string getSystemMessage(const std::exception_ptr& exception);

// Fills a catalogue template: '%' alone (or before a character that begins
// no specification) takes the next value in the default format; "%s" a
// string, "%04x" a number in upper-case hexadecimal.
std::u16string fillTemplate(std::u16string_view text, std::span<const MessageArg* const> values);

}  // namespace zrk::compiler::messageFormatter
