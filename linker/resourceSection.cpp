#include "linker/resourceSection.h"

#include <unordered_map>

namespace zrk::link {
namespace {

constexpr uint32_t directorySize = 16;
constexpr uint32_t entrySize = 8;
constexpr uint32_t dataEntrySize = 16;
constexpr uint32_t languageBlockSize = directorySize + entrySize + dataEntrySize;
constexpr uint32_t subdirectory = 0x80000000;  // an entry that leads to a directory, or a name's offset

class ResourceSectionWriter {
 public:
  ResourceSectionWriter(const ResourceTree& tree, uint32_t address) : tree_(tree), address_(address) {}

  ByteBuffer write() {
    const uint32_t typeCount = static_cast<uint32_t>(tree_.types().size());
    const uint32_t resourceCount = tree_.resourceCount();
    const uint32_t languageBlocks = directorySize + 24 * typeCount + entrySize * resourceCount;
    const uint32_t names = languageBlocks + languageBlockSize * resourceCount;
    placeNames(names);

    directory(tree_.namedTypes(), tree_.numberedTypes());
    uint32_t typeDirectory = directorySize + entrySize * typeCount;
    for (const ResourceType& type : tree_.types()) {
      entry(type.id, subdirectory | typeDirectory);
      typeDirectory += directorySize + entrySize * static_cast<uint32_t>(type.resources.size());
    }
    uint32_t block = languageBlocks;
    for (const ResourceType& type : tree_.types()) {
      directory(type.namedCount, type.numberedCount);
      for (const Resource& resource : type.resources) {
        entry(resource.id, subdirectory | block);
        block += languageBlockSize;
      }
    }
    uint32_t data = dataStart_;
    for (const ResourceType& type : tree_.types()) {
      for (const Resource& resource : type.resources) {
        const uint32_t at = static_cast<uint32_t>(out_.size());
        directory(0, 1);
        out_.put32(resource.language);
        out_.put32(at + directorySize + entrySize);
        out_.put32(address_ + data);
        out_.put32(static_cast<uint32_t>(resource.data.size()));
        out_.put32(0);  // code page
        out_.put32(0);
        data += static_cast<uint32_t>(alignUp(resource.data.size(), 4));
      }
    }
    for (const std::u16string* name : placed_) {
      out_.put16(static_cast<uint16_t>(name->size()));
      for (char16_t c : *name) out_.put16(c);
      out_.padTo(4);
    }
    for (const ResourceType& type : tree_.types())
      for (const Resource& resource : type.resources) {
        out_.put(resource.data);
        out_.padTo(4);
      }
    return std::move(out_);
  }

 private:
  // The names in directory order, from offset start: a named type, then
  // its named resources.
  void placeNames(uint32_t start) {
    uint32_t at = start;
    auto place = [&](const ResourceId& id) {
      if (!id.named) return;
      placed_.push_back(&id.name);
      nameOffsets_[&id.name] = at;
      at += static_cast<uint32_t>(alignUp(2 + 2 * id.name.size(), 4));
    };
    for (const ResourceType& type : tree_.types()) {
      place(type.id);
      for (const Resource& resource : type.resources) place(resource.id);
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

  // A directory entry: the number, or the name's offset; then its target.
  void entry(const ResourceId& id, uint32_t target) {
    out_.put32(id.named ? subdirectory | nameOffsets_.at(&id.name) : id.ordinal);
    out_.put32(target);
  }

  const ResourceTree& tree_;
  const uint32_t address_;
  ByteBuffer out_;
  std::vector<const std::u16string*> placed_;  // the names in placing order
  std::unordered_map<const std::u16string*, uint32_t> nameOffsets_;
  uint32_t dataStart_ = 0;
};

}  // namespace

ByteBuffer buildResourceSection(const ResourceTree& tree, uint32_t address) {
  return ResourceSectionWriter(tree, address).write();
}

}  // namespace zrk::link
