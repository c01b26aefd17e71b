// The texts of the 8-bit interface: names and keys come in UTF-16, and a
// narrow database holds them as bytes of the interface's code page (one per
// unit of the engine's texts, see texts.h); what the database gives back is
// converted to UTF-16 again.
//
// Conversions are the kernel's (OSConvertUnicodeToANSI and back). Code page
// 0 is the system's ANSI code page, which is UTF-8 here, as is 65001; the
// kernel knows no other. A text the code page cannot hold (or any text
// under an unknown code page) is the OS error of an invalid argument. Bytes
// that are no text of the code page (a file written under another one) come
// back with each undecodable byte as U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chainDB {

class CodePageTexts {
 public:
  uint32_t codePage() const { return codePage_; }
  void setCodePage(uint32_t codePage) { codePage_ = codePage; }

  // A name or text of the calls as the database holds it.
  std::u16string toDatabase(std::u16string_view text) const;
  // A text the database held, for the calls.
  std::u16string fromDatabase(std::u16string_view units) const;
  // A key as the database holds it, cut to at most keyLength bytes and never
  // inside a character.
  std::u16string key(std::u16string_view text, uint32_t keyLength) const;
  // A file name: the code page's text of it, as the system takes it.
  std::u16string fileName(std::u16string_view name) const;

 private:
  uint32_t codePage_ = 0;
};

}  // namespace chainDB
