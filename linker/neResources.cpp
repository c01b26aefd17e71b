#include "linker/neResources.h"

#include "foundation/ustring.h"
#include "linker/byteView.h"

namespace zrk::link {
namespace {

constexpr uint16_t numbered = 0x8000;

std::string eightBit(const std::u16string& name) {
  std::string text;
  for (char16_t c : name.substr(0, 255)) text += c <= 0xFF ? static_cast<char>(c) : '?';
  return text;
}

}  // namespace

std::vector<uint8_t> neResourceTable(const ResourceTree& tree, const std::vector<uint16_t>& sectors) {
  // The names' offsets: behind the shift, the type and resource entries
  // and the end word.
  size_t entries = 2 + 2;
  for (const auto& [typeId, type] : tree.types()) entries += 8 + 12 * size_t{type.count};
  ByteBuffer names;
  auto nameOffset = [&](const ResourceId& id) {
    if (!id.named) return static_cast<uint16_t>(numbered | id.ordinal);
    const uint16_t at = static_cast<uint16_t>(entries + names.size());
    const std::string text = eightBit(id.name);
    names.put8(static_cast<uint8_t>(text.size()));
    names.putText(text);
    return at;
  };
  ByteBuffer table;
  table.put16(9);
  size_t index = 0;
  for (const auto& [typeId, type] : tree.types()) {
    table.put16(nameOffset(typeId));
    table.put16(static_cast<uint16_t>(type.count));
    table.put32(0);
    for (const auto& [id, resources] : type.resources)
      for (const Resource& resource : resources) {
        const uint16_t name = nameOffset(id);
        table.put16(index < sectors.size() ? sectors[index] : 0);
        table.put16(static_cast<uint16_t>(alignUp(resource.data.size(), 512) / 512));
        table.put16(resource.memoryFlags);
        table.put16(name);
        table.put32(0);
        ++index;
      }
  }
  table.put16(0);
  table.put(names.bytes);
  return std::move(table.bytes);
}

std::vector<LxResourcePlace> placeLxResources(const ResourceTree& tree) {
  std::vector<LxResourcePlace> places;
  uint16_t object = 1;
  uint64_t offset = 0;
  for (const auto& [typeId, type] : tree.types())
    for (const auto& [id, resources] : type.resources)
      for (const Resource& resource : resources) {
        if (offset != 0 && offset + resource.data.size() > 0xFFFF) ++object, offset = 0;
        places.push_back({object, static_cast<uint32_t>(offset)});
        offset += alignUp(resource.data.size(), 4);
      }
  return places;
}

std::vector<uint8_t> lxResourceTable(LinkContext& link, const std::vector<LxResourcePlace>& places, uint16_t firstObject) {
  ByteBuffer table;
  size_t index = 0;
  for (const auto& [typeId, type] : link.resources.types())
    for (const auto& [id, resources] : type.resources)
      for (const Resource& resource : resources) {
        if (typeId.named || id.named) link.reporter.linkFatal(2549, toUtf8Lossy((typeId.named ? typeId : id).text()));
        const LxResourcePlace& place = places[index++];
        table.put16(typeId.ordinal);
        table.put16(id.ordinal);
        table.put32(static_cast<uint32_t>(resource.data.size()));
        table.put16(static_cast<uint16_t>(place.object + firstObject - 1));
        table.put32(place.offset);
      }
  return std::move(table.bytes);
}

}  // namespace zrk::link
