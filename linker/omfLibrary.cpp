#include "linker/omfLibrary.h"

#include "linker/byteView.h"
#include "linker/omfObject.h"

namespace zrk::link {
namespace {

constexpr size_t blockSize = 512;
constexpr size_t bucketCount = 37;

}  // namespace

void openOmfLibrary(LinkContext& link, Library& library, bool moduleNames) {
  Reporter& reporter = link.reporter;
  ByteView file{std::span<const uint8_t>(library.content)};
  library.kind = LibraryKind::omfLibrary;
  if (!file.has(0, 10)) reporter.linkFatal(2514, library.fileName);
  const uint32_t pageSize = file.u16(1) + 3u;
  if (pageSize < 16 || (pageSize & (pageSize - 1)) != 0) reporter.linkFatal(2514, library.fileName);
  const uint32_t dictionary = file.u32(3);
  const uint16_t blocks = file.u16(7);
  if (!file.has(dictionary, uint64_t{blocks} * blockSize)) reporter.linkFatal(2514, library.fileName);
  NameTable& names = link.model.names;
  for (uint32_t b = 0; b < blocks; ++b) {
    ByteView block(file.slice(dictionary + b * blockSize, blockSize));
    for (size_t bucket = 0; bucket < bucketCount; ++bucket) {
      const size_t entry = 2 * size_t{block.u8(bucket)};
      if (entry == 0) continue;
      if (entry < bucketCount + 1 || !block.has(entry, 1) || !block.has(entry + 1, size_t{block.u8(entry)} + 2)) {
        reporter.linkError(2513, library.fileName);
        continue;
      }
      const size_t length = block.u8(entry);
      std::string_view name(reinterpret_cast<const char*>(block.slice(entry + 1, length).data()), length);
      const uint32_t offset = uint32_t{block.u16(entry + 1 + length)} * pageSize;
      if (!name.empty() && name.back() == '!') {
        if (moduleNames) library.dictionary.enter(names.intern(name.substr(0, name.size() - 1)), offset);
        continue;
      }
      library.dictionary.enter(names.intern(name), offset);
    }
  }
  if (!link.settings.noLibrarySearch) link.model.searchList().push_back(&library);
}

bool pullOmfModule(LinkContext& link, Library& library, uint32_t offset) {
  if (!library.objectsRead.insert(offset).second) return false;
  ByteView file{std::span<const uint8_t>(library.content)};
  if (offset >= file.size()) link.reporter.linkFatal(2514, library.fileName);
  readOmfModule(link, OmfSource{library.fileName, file, offset, library.number});
  return true;
}

}  // namespace zrk::link
