#include "linker/resourceTree.h"

#include <algorithm>

#include "foundation/ustring.h"

namespace zrk::link {

std::u16string ResourceId::text() const { return named ? name : fromUtf8Lossy(std::to_string(ordinal)); }

bool idBefore(const ResourceId& a, const ResourceId& b) {
  if (a.named != b.named) return a.named;
  return a.named ? a.name < b.name : a.ordinal < b.ordinal;
}

std::span<const uint8_t> ResourceTree::keep(std::vector<uint8_t> bytes) { return files_.emplace_back(std::move(bytes)); }

bool ResourceTree::add(const ResourceId& typeId, Resource resource) {
  auto typeAt = std::lower_bound(types_.begin(), types_.end(), typeId,
                                 [](const ResourceType& t, const ResourceId& id) { return idBefore(t.id, id); });
  if (typeAt == types_.end() || !(typeAt->id == typeId)) {
    typeAt = types_.insert(typeAt, ResourceType{typeId, {}, 0, 0});
    ++(typeId.named ? namedTypes_ : numberedTypes_);
  }
  std::vector<Resource>& resources = typeAt->resources;
  auto first = std::lower_bound(resources.begin(), resources.end(), resource.id,
                                [](const Resource& r, const ResourceId& id) { return idBefore(r.id, id); });
  auto end = std::upper_bound(first, resources.end(), resource.id,
                              [](const ResourceId& id, const Resource& r) { return idBefore(id, r.id); });
  // A number is one resource whatever its language; a name in another
  // language is another resource.
  const bool unique = std::none_of(first, end, [&](const Resource& r) {
    return !resource.id.named || r.language == resource.language;
  });
  ++(resource.id.named ? typeAt->namedCount : typeAt->numberedCount);
  ++resourceCount_;
  dataSize_ += (resource.data.size() + 3) & ~uint64_t{3};
  resources.insert(end, std::move(resource));
  return unique;
}

}  // namespace zrk::link
