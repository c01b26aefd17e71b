#include "linker/resourceFile.h"

#include <optional>

#include "linker/byteView.h"

namespace zrk::link {
namespace {

constexpr size_t emptyEntrySize = 32;
constexpr size_t longestName = 99;

class ResourceFileReader {
 public:
  ResourceFileReader(LinkContext& link, const std::u16string& fileName, std::span<const uint8_t> bytes)
      : link_(link), fileName_(fileName), bytes_(bytes) {}

  void read() {
    const bool wide = bytes_.has(0, emptyEntrySize) && bytes_.u32(0) == 0 && bytes_.u32(4) == emptyEntrySize &&
                      bytes_.u32(8) == 0xFFFF && bytes_.u32(12) == 0xFFFF;
    size_t at = wide ? emptyEntrySize : 0;
    while (at < bytes_.size()) {
      link_.reporter.pollInterrupt();
      std::optional<Entry> entry = wide ? wideEntry(at) : narrowEntry(at);
      if (!entry) return;  // the last header, cut short by the end of the file
      const size_t size = entry->dataSize;
      if (!bytes_.has(entry->dataAt, size)) link_.reporter.linkFatal(2507, fileName_);
      entry->resource.data = bytes_.slice(entry->dataAt, size);
      if (!link_.resources.add(entry->type, entry->id, entry->resource))
        link_.reporter.linkWarning(2533, fileName_, entry->id.text());
      if (!link_.resources.directoriesFit())
        link_.reporter.linkFatal(2538, fileName_, "Too many entries in a resource directory");
      if (size == 0) link_.reporter.linkFatal(2538, fileName_, "Dummy resource");
      at = entry->dataAt + size;
      if (wide) at = alignUp(at, 4);
    }
  }

 private:
  struct Entry {
    ResourceId type, id;
    Resource resource;  // without its data
    size_t dataAt = 0;
    uint32_t dataSize = 0;
  };

  std::optional<Entry> wideEntry(size_t at) {
    Entry entry;
    if (!bytes_.has(at, 8)) return std::nullopt;
    const uint32_t dataSize = bytes_.u32(at);
    at += 8;
    if (!readId(at, entry.type, 2) || !readId(at, entry.id, 2)) return std::nullopt;
    at = alignUp(at, 4);
    if (!bytes_.has(at, 16)) return std::nullopt;
    entry.resource.memoryFlags = bytes_.u16(at + 4);
    entry.resource.language = bytes_.u16(at + 6);
    entry.dataSize = dataSize;
    entry.dataAt = at + 16;
    return entry;
  }

  std::optional<Entry> narrowEntry(size_t at) {
    Entry entry;
    if (!readId(at, entry.type, 1) || !readId(at, entry.id, 1)) return std::nullopt;
    if (!bytes_.has(at, 6)) return std::nullopt;
    entry.resource.memoryFlags = bytes_.u16(at);
    entry.dataSize = bytes_.u32(at + 2);
    entry.dataAt = at + 6;
    return entry;
  }

  // A number (0xFFFF or 0xFF by the unit width, then 16 bits) or a
  // NUL-terminated name of 2- or 1-byte characters; false when the file
  // ends first.
  bool readId(size_t& at, ResourceId& id, size_t width) {
    auto unit = [&](size_t p) -> char16_t { return width == 2 ? bytes_.u16(p) : bytes_.u8(p); };
    if (!bytes_.has(at, width)) return false;
    if (unit(at) == (width == 2 ? 0xFFFF : 0xFF)) {
      if (!bytes_.has(at + width, 2)) return false;
      id.ordinal = bytes_.u16(at + width);
      at += width + 2;
      return true;
    }
    id.named = true;
    for (;; at += width) {
      if (!bytes_.has(at, width)) return false;
      const char16_t c = unit(at);
      if (c == 0) break;
      addCharacter(id, c);
    }
    at += width;
    return true;
  }

  void addCharacter(ResourceId& id, char16_t c) {
    if (id.name.size() == longestName) link_.reporter.linkFatal(2538, fileName_, " Too long resource identifier or type name");
    id.name += c;
  }

  LinkContext& link_;
  const std::u16string& fileName_;
  ByteView bytes_;
};

}  // namespace

void readResourceFile(LinkContext& link, InputFile file) {
  const std::u16string name = file.name();
  std::span<const uint8_t> bytes = link.resources.keep(file.takeBytes());
  ResourceFileReader(link, name, bytes).read();
}

}  // namespace zrk::link
