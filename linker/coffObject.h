// Reads Microsoft COFF objects (i386 and AMD64) into the link model:
// sections become contributions of segments, external symbols become
// public, communal, alias or undefined symbols, relocations become fixups,
// ".drectve" sections give exports.
//
// Every index, offset, count and extent in the object is checked before use:
// a header, table or section outside the object is 2514, a relocation with a
// bad symbol index or outside its section is 2561.
#pragma once

#include <cstdint>
#include <string>

#include "linker/byteView.h"
#include "linker/linkContext.h"

namespace zrk::link {

struct CoffSource {
  std::u16string fileName;
  ByteView bytes;           // the object: the whole file or one archive member
  uint32_t memberBase = 0;  // file offset of bytes (for messages)
  const Name* module = nullptr;
  uint32_t library = 0;     // the library's number for an archive member, 0 for an object file
};

struct CoffReadResult {
  bool taken = true;
  // When abandoned: the first undefined external symbol's name.
  std::string firstUndefined;
};

CoffReadResult readCoffObject(LinkContext& link, const CoffSource& source);

// The raw data of the first section of that name in a COFF object, or an
// empty view when it has none (or the object is malformed).
ByteView coffSectionData(const ByteView& object, std::string_view sectionName);

// Reads the exports of a ".drectve" section's text.
void readDirectives(LinkContext& link, std::string_view text, std::u16string_view fileName);

}  // namespace zrk::link
