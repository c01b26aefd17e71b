#include "resources/resourceReader.h"

#include <string>

#include "resources/resEntry.h"
#include "resources/peResources.h"

namespace ZrkResource {

namespace {

constexpr int32_t otherType = 99;
constexpr int32_t resourceBase = 100;
constexpr uint64_t firstImageAt = 18;  // in group data: the first entry's image id

bool isGroup(uint16_t type) { return type == resType::groupIcon || type == resType::groupCursor; }
uint16_t imageTypeOf(uint16_t group) { return group == resType::groupIcon ? resType::icon : resType::cursor; }

int32_t typeCode(bool ordinal, uint16_t type) {
  switch (ordinal ? type : 0) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 9: case 10: case 15: case 16:
      return type;
    default:
      return otherType;
  }
}

std::u16string decimal(uint16_t id) {
  std::string digits = std::to_string(id);
  return std::u16string(digits.begin(), digits.end());
}

std::optional<uint16_t> firstImageId(const ByteSource& file, uint64_t data, uint32_t size) {
  if (size < firstImageAt + 2) return std::nullopt;
  return file.u16(data + firstImageAt);
}

// Walks the entries of a .res file after the leading empty one: visit(header,
// sequence) with the sequence number of a text-named entry (else 0) until
// visit answers false or a header does not hold together.
template <typename Visit>
void walkResFile(const ByteSource& file, Visit visit) {
  auto first = readEntryHeader(file, 0);
  if (!first || first->dataSize != 0 || first->headerSize != ordinalHeaderSize) return;
  int32_t sequence = 0;
  uint64_t at = first->next();
  while (std::optional<ReadHeader> header = readEntryHeader(file, at)) {
    if (!visit(*header, header->name.isOrdinal ? 0 : ++sequence)) return;
    at = header->next();
  }
}

}  // namespace

Listing listResFile(const ByteSource& file) {
  Listing listing;
  walkResFile(file, [&](const ReadHeader& h, int32_t sequence) {
    if (h.type.isOrdinal && isGroup(h.type.ordinal)) {
      auto image = firstImageId(file, h.dataStart(), h.dataSize);
      int32_t imageCode = imageTypeOf(h.type.ordinal);
      for (size_t i = 0; image && i + 1 < listing.size(); ++i)
        if (listing[i].code == imageCode && listing[i + 1].code == *image + resourceBase) {
          listing[i + 1].name = h.name.isOrdinal ? decimal(h.name.ordinal) : h.name.text;
          break;
        }
      return true;
    }
    listing.push_back({typeCode(h.type.isOrdinal, h.type.ordinal), {}});
    if (h.name.isOrdinal)
      listing.push_back({h.name.ordinal + resourceBase, {}});
    else
      listing.push_back({sequence + resourceBase, h.name.text});
    return true;
  });
  return listing;
}

Listing listExecutable(const ByteSource& file) {
  Listing listing;
  int32_t sequence = 0;
  for (const PeResourceType& type : readPeResources(file)) {
    if (!type.named && isGroup(type.id)) {
      int32_t imageCode = imageTypeOf(type.id);
      size_t run = 0;
      while (run < listing.size() && listing[run].code != imageCode) ++run;
      for (const PeResource& group : type.resources) {
        if (group.named) ++sequence;
        auto image = group.dataOffset ? firstImageId(file, *group.dataOffset, group.dataSize) : std::nullopt;
        // The first image's element, inside the run of the image type.
        for (size_t i = run + 1; image && i < listing.size() && listing[i].code >= resourceBase; ++i)
          if (listing[i].code == *image + resourceBase) {
            listing[i].name = group.named ? group.name : decimal(group.id);
            break;
          }
      }
      continue;
    }
    int32_t code = typeCode(!type.named, type.id);
    listing.push_back({code, {}});
    for (const PeResource& resource : type.resources) {
      if (resource.named) ++sequence;
      if (code == otherType) continue;
      if (resource.named)
        listing.push_back({sequence + resourceBase, resource.name});
      else
        listing.push_back({resource.id + resourceBase, {}});
    }
  }
  return listing;
}

std::optional<EntryPlace> findResEntry(const ByteSource& file, uint16_t type, int32_t id) {
  std::optional<EntryPlace> place;
  walkResFile(file, [&](const ReadHeader& h, int32_t sequence) {
    bool sameName = h.name.isOrdinal ? h.name.ordinal == id : sequence == id;
    if (h.type.isOrdinal && h.type.ordinal == type && sameName) place = EntryPlace{h.dataStart(), h.dataSize};
    return !place;
  });
  return place;
}

std::optional<EntryPlace> findPeEntry(const ByteSource& file, uint16_t type, int32_t id) {
  auto resource = findPeResource(file, type, id);
  if (!resource || !resource->dataOffset) return std::nullopt;
  return EntryPlace{*resource->dataOffset, resource->dataSize};
}

int ResReader::listTypes(std::u16string_view file, Listing& listing) {
  listing.clear();
  fileName_ = file;
  executable_ = true;
  std::u16string_view tail = file.substr(file.size() - std::min<size_t>(file.size(), 4));
  size_t dot = tail.rfind(u'.');
  std::u16string_view extension = dot == std::u16string_view::npos ? std::u16string_view() : tail.substr(dot + 1);
  bool resFile = extension == u"res" || extension == u"RES";
  bool executable = extension == u"exe" || extension == u"EXE" || extension == u"dll" || extension == u"DLL";
  if (!resFile && !executable) return listingStatus::done;
  executable_ = executable;
  auto source = open();
  if (!source) return listingStatus::cannotOpen;
  listing = executable_ ? listExecutable(*source) : listResFile(*source);
  return listingStatus::done;
}

std::unique_ptr<FileSource> ResReader::open() const { return FileSource::open(fileName_); }

std::optional<std::vector<uint8_t>> ResReader::entryData(const ByteSource& source, uint16_t type, int32_t id) const {
  auto place = executable_ ? findPeEntry(source, type, id) : findResEntry(source, type, id);
  if (!place) return std::nullopt;
  return source.bytes(place->offset, place->size);
}

}  // namespace ZrkResource
