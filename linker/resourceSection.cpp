#include "linker/resourceSection.h"

#include <vector>

namespace zrk::link {
namespace {

constexpr uint32_t directorySize = 16;
constexpr uint32_t entrySize = 8;
constexpr uint32_t dataEntrySize = 16;
constexpr uint32_t languageBlockSize = directorySize + entrySize + dataEntrySize;
constexpr uint32_t subdirectory = 0x80000000;  // an entry that leads to a directory, or a name's offset

// Calls visit(id, resource) for every resource of a type, in directory order.
template <typename Visit>
void forEachResource(const ResourceType& type, Visit visit) {
  for (const auto& [id, same] : type.resources)
    for (const Resource& resource : same) visit(id, resource);
}

class ResourceSectionWriter {
 public:
  ResourceSectionWriter(const ResourceTree& tree, uint32_t address) : tree_(tree), address_(address) {}

  ByteBuffer write() {
    const uint32_t typeCount = static_cast<uint32_t>(tree_.types().size());
    const uint32_t resourceCount = tree_.resourceCount();
    const uint32_t languageBlocks = directorySize + 24 * typeCount + entrySize * resourceCount;
    placeNames(languageBlocks + languageBlockSize * resourceCount);

    directory(tree_.namedTypes(), tree_.numberedTypes());
    uint32_t typeDirectory = directorySize + entrySize * typeCount;
    for (const auto& [id, type] : tree_.types()) {
      entry(id, subdirectory | typeDirectory, typeNames_);
      typeDirectory += directorySize + entrySize * type.count;
    }
    uint32_t block = languageBlocks;
    for (const auto& [typeId, type] : tree_.types()) {
      directory(type.namedCount, type.numberedCount);
      forEachResource(type, [&](const ResourceId& id, const Resource&) {
        entry(id, subdirectory | block, resourceNames_);
        block += languageBlockSize;
      });
    }
    uint32_t data = dataStart_;
    for (const auto& [typeId, type] : tree_.types()) {
      forEachResource(type, [&](const ResourceId&, const Resource& resource) {
        const uint32_t at = static_cast<uint32_t>(out_.size());
        directory(0, 1);
        out_.put32(resource.language);
        out_.put32(at + directorySize + entrySize);
        out_.put32(address_ + data);
        out_.put32(static_cast<uint32_t>(resource.data.size()));
        out_.put32(0);  // code page
        out_.put32(0);
        data += static_cast<uint32_t>(alignUp(resource.data.size(), 4));
      });
    }
    for (const std::u16string* name : placed_) {
      out_.put16(static_cast<uint16_t>(name->size()));
      for (char16_t c : *name) out_.put16(c);
      out_.padTo(4);
    }
    for (const auto& [typeId, type] : tree_.types()) {
      forEachResource(type, [&](const ResourceId&, const Resource& resource) {
        out_.put(resource.data);
        out_.padTo(4);
      });
    }
    return std::move(out_);
  }

 private:
  // The names in directory order, from offset start: a named type, then
  // its named resources (a name given to several resources, once for
  // each). The entries take the offsets in the same order.
  void placeNames(uint32_t start) {
    uint32_t at = start;
    auto place = [&](const ResourceId& id, NameOffsets& offsets) {
      if (!id.named) return;
      placed_.push_back(&id.name);
      offsets.list.push_back(at);
      at += static_cast<uint32_t>(alignUp(2 + 2 * id.name.size(), 4));
    };
    for (const auto& [typeId, type] : tree_.types()) {
      place(typeId, typeNames_);
      forEachResource(type, [&](const ResourceId& id, const Resource&) { place(id, resourceNames_); });
    }
    dataStart_ = at;
  }

  void directory(uint32_t named, uint32_t numbered) {
    out_.put32(0);  // characteristics
    out_.put32(0);  // time stamp
    out_.put32(0);  // version
    out_.put16(static_cast<uint16_t>(named));
    out_.put16(static_cast<uint16_t>(numbered));
  }

  // The offsets of the names of one kind of entry, taken in order.
  struct NameOffsets {
    std::vector<uint32_t> list;
    size_t next = 0;
  };

  // A directory entry: the number, or the name's offset; then its target.
  void entry(const ResourceId& id, uint32_t target, NameOffsets& names) {
    out_.put32(id.named ? subdirectory | names.list.at(names.next++) : id.ordinal);
    out_.put32(target);
  }

  const ResourceTree& tree_;
  const uint32_t address_;
  ByteBuffer out_;
  std::vector<const std::u16string*> placed_;  // the names in placing order
  NameOffsets typeNames_, resourceNames_;
  uint32_t dataStart_ = 0;
};

}  // namespace

ByteBuffer buildResourceSection(const ResourceTree& tree, uint32_t address) {
  return ResourceSectionWriter(tree, address).write();
}

}  // namespace zrk::link
