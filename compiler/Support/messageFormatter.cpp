#include "compiler/Support/messageFormatter.h"

#include <array>
#include <stdexcept>

#include "foundation/exception.h"
#include "foundation/format.h"

namespace zrk::compiler {
namespace messageFormatter {
namespace {

constexpr CatalogueRow rows[] = {
#define ZRK_MESSAGE(kind, number, arguments, order, text, longText) \
  {MessageKind::kind, number, #kind, arguments, order, text, longText},
#include "compiler/Support/messageCatalogue.inc"
#undef ZRK_MESSAGE
};

bool isTypeLetter(char16_t c) { return std::u16string_view(u"BDOPRUXcdefgosux").find(c) != std::u16string_view::npos; }

// The text a value takes in the default format: a string unchanged, a
// number in decimal, a character in its term text form.
std::u16string defaultText(const MessageArg& value) {
  if (auto s = std::get_if<std::u16string>(&value)) return *s;
  if (auto c = std::get_if<char16_t>(&value)) return std::u16string(u"'") + *c + u"'";
  if (auto u = std::get_if<uint32_t>(&value)) return zrk::format(u"%u", *u);
  return zrk::format(u"%d", std::get<int32_t>(value));
}

// A value under an explicit conversion (flags, width, precision, letter).
std::u16string convertedText(const MessageArg& value, std::u16string spec, char16_t letter) {
  bool numeric = letter != u's' && letter != u'c';
  if (!numeric) return zrk::format(spec + u"s", defaultText(value));
  uint64_t n = 0;
  if (auto c = std::get_if<char16_t>(&value)) n = *c;
  else if (auto u = std::get_if<uint32_t>(&value)) n = *u;
  else if (auto i = std::get_if<int32_t>(&value)) return zrk::format(spec + u"d", *i);
  else return defaultText(value);
  // Hexadecimal digits are upper case with either letter.
  if (letter == u'x' || letter == u'X') return zrk::format(spec + u"I64X", n);
  return zrk::format(spec + u"I64u", n);
}

}  // namespace

std::span<const CatalogueRow> catalogue() { return rows; }

const CatalogueRow& row(MessageKind kind) { return rows[static_cast<size_t>(kind)]; }

std::u16string fillTemplate(std::u16string_view text, std::span<const MessageArg* const> values) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      out += text[i];
      continue;
    }
    size_t j = i + 1;
    std::u16string spec = u"%";
    while (j < text.size() && (text[j] == u'-' || text[j] == u'0')) spec += text[j++];
    while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') spec += text[j++];
    if (j + 1 < text.size() && text[j] == u'.' && ((text[j + 1] >= u'0' && text[j + 1] <= u'9') || isTypeLetter(text[j + 1]))) {
      spec += text[j++];
      while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') spec += text[j++];
    }
    const MessageArg* value = next < values.size() ? values[next] : nullptr;
    ++next;
    if (j < text.size() && isTypeLetter(text[j])) {
      if (value) out += convertedText(*value, spec, text[j]);
      i = j;
    } else if (value) {
      out += defaultText(*value);
    }
  }
  return out;
}

std::pair<uint32_t, std::u16string> getMessageDescription(const Message& msg, const LongFormContext& context) {
  const CatalogueRow& r = row(msg.kind);
  if (r.arguments.empty()) return {r.number, std::u16string(r.text)};
  std::vector<const MessageArg*> values;
  if (r.order.empty()) {
    for (const MessageArg& a : msg.args) values.push_back(&a);
  } else {
    for (char digit : r.order) values.push_back(&msg.args.at(digit - '1'));
  }
  std::u16string_view text = r.text;
  MessageArg mainSource = context.mainSourceName;
  if (!r.longText.empty() && context.isHxwlisting) {
    text = r.longText;
    values.push_back(&mainSource);
  }
  return {r.number, fillTemplate(text, values)};
}

std::u16string_view severity2Text(Severity severity) {
  static constexpr std::array<std::u16string_view, 5> words = {u"skipMessage", u"information", u"warning",
                                                                u"error", u"fatal"};
  return words[static_cast<size_t>(severity)];
}

std::u16string getMiniHelp() {
  return u"\n"
         u"Usage: zrkCompiler [options] [files] [@commandfile]\n"
         u"\n"
         u"  options:\n"
         u"\n"
         u"    /Check: {ALL|ON|RANge|NOne|OFF|INTegraloverflow|VARiable|STAck|FACts}\n"
         u"    /NOCheck\n"
         u"    /Warnings: {ASError|ASWarning|NOthing|warning_name [+,-,*]}\n"
         u"    /MAXErrors: <N>                   default 20\n"
         u"    /MAXWarnigs: <N>                default 100\n"
         u"    /DEBug: {NONE|LINENO|FULL}\n"
         u"    /NODEBug\n"
         u"    /Help                                    print this help message\n"
         u"    /VERsion                               print copyright message\n"
         u"    /Listing: ALL,NOne,MIN,Include,UNICode,STATistics,MEssage,Requires\n"
         u"    /NOListing\n"
         u"    /Include: <dir>                       add to include search path\n"
         u"    /Goal: {PROC|DETerm}\n"
         u"    /Optimize: {ALL|None|FINal}\n"
         u"    /WEAKTypecheck: {ON|OFF}  make type checks weaker (default OFF)\n"
         u"    /OBjectdir: <dir>\n"
         u"    /LISTINGFile: <file>\n"
         u"    /DEBUGDir: <dir>\n"
         u"    /PROFILE:{OFF|MIN|ON}\n"
         u"    /MACHine:{x86|x64}\n";
}

std::u16string getSystemMessage(const std::exception_ptr& exception) {
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const Exception& e) {
    if (auto d = e.extra(extraName::errorDescription)) return std::u16string(*d);
  } catch (...) {
  }
  return {};
}

}  // namespace messageFormatter

Message message(MessageKind kind, std::vector<MessageArg> args) {
  const messageFormatter::CatalogueRow& r = messageFormatter::row(kind);
  bool matches = args.size() == r.arguments.size();
  for (size_t i = 0; matches && i < args.size(); ++i) {
    switch (r.arguments[i]) {
      case 'S': matches = std::holds_alternative<std::u16string>(args[i]); break;
      case 'C': matches = std::holds_alternative<char16_t>(args[i]); break;
      case 'U': matches = std::holds_alternative<uint32_t>(args[i]); break;
      case 'P': matches = std::holds_alternative<int32_t>(args[i]) && std::get<int32_t>(args[i]) >= -1; break;
      default: matches = false;
    }
  }
  if (!matches) throw std::invalid_argument("message arguments do not fit the kind " + std::string(r.name));
  return {kind, std::move(args)};
}

}  // namespace zrk::compiler
