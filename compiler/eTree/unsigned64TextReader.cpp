#include "compiler/eTree/unsigned64TextReader.h"

#include <string>

#include "compiler/eTree/runTimeErrors.h"
#include "runtime/kernel/systemHelpers.h"

namespace zrk::compiler {
namespace {

int digitValue(char16_t c, unsigned base) {
  int v = c >= u'0' && c <= u'9'   ? c - u'0'
          : c >= u'a' && c <= u'f' ? c - u'a' + 10
          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                   : 99;
  return v < static_cast<int>(base) ? v : -1;
}

}  // namespace

uint64_t readUnsigned64Term(std::u16string_view text) {
  size_t at = 0;
  auto skipWhiteSpace = [&] {
    while (at < text.size() && ZRK::Kernel::IsCharWhiteSpace(text[at])) ++at;
  };
  auto expectDigit = [&](unsigned base) {
    if (at == text.size()) runTimeErrors::raiseRunTimeError(319);
    if (digitValue(text[at], base) < 0)
      runTimeErrors::raiseRunTimeError(317, {std::u16string(1, text[at]), text.substr(at)});
  };
  skipWhiteSpace();
  if (at == text.size()) runTimeErrors::raiseRunTimeError(319);
  if (text[at] == u'+') ++at;
  unsigned base = 10;
  if (text.substr(at, 2) == u"0x" || text.substr(at, 2) == u"0X") {
    base = 16;
    at += 2;
  } else if (text.substr(at, 2) == u"0o" || text.substr(at, 2) == u"0O") {
    base = 8;
    at += 2;
  }
  expectDigit(base);
  uint64_t value = 0;
  for (int d; at < text.size() && (d = digitValue(text[at], base)) >= 0; ++at)
    if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, uint64_t(d), &value))
      runTimeErrors::raiseRunTimeError(316);
  skipWhiteSpace();
  if (at < text.size()) runTimeErrors::raiseRunTimeError(322, {u"unsigned64", std::u16string(1, text[at])});
  return value;
}

}  // namespace zrk::compiler
