#include "runtime/chainDB/codePageTexts.h"

#include <cerrno>
#include <vector>

#include "foundation/ustring.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/texts.h"
#include "runtime/kernel/stringRoutines.h"

namespace chainDB {
namespace {

// Continuation bytes of a multi-byte character (UTF-8, the only multi-byte
// code page known here) never begin one.
bool continuesCharacter(char16_t unit) { return (unit & 0xC0) == 0x80; }

}  // namespace

std::u16string CodePageTexts::toDatabase(std::u16string_view text) const {
  std::u16string terminated(text);
  // Room for the longest conversion: three bytes per unit, and the zero.
  std::vector<char> bytes(3 * terminated.size() + 1);
  size_t n = ZRK::Kernel::OSConvertUnicodeToANSI(terminated.c_str(), bytes.data(), bytes.size(), codePage_);
  if (n == 0) raiseSystemError(EINVAL);
  std::u16string units;
  for (size_t i = 0; i + 1 < n; ++i) units.push_back(static_cast<unsigned char>(bytes[i]));
  return units;
}

std::u16string CodePageTexts::fromDatabase(std::u16string_view units) const {
  std::string bytes = narrowBytes(units);
  std::vector<char16_t> text(bytes.size() + 1);
  size_t n = ZRK::Kernel::OSConvertAnsiToUnicode(bytes.c_str(), text.data(), text.size(), codePage_);
  if (n == 0) return zrk::fromUtf8Lossy(bytes);
  return std::u16string(text.data(), n - 1);
}

std::u16string CodePageTexts::key(std::u16string_view text, uint32_t keyLength) const {
  std::u16string units = toDatabase(text);
  if (units.size() <= keyLength) return units;
  size_t cut = keyLength;
  while (cut > 0 && continuesCharacter(units[cut])) --cut;
  units.resize(cut);
  return units;
}

std::u16string CodePageTexts::fileName(std::u16string_view name) const { return fromDatabase(toDatabase(name)); }

}  // namespace chainDB
