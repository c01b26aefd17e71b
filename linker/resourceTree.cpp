#include "linker/resourceTree.h"

#include <algorithm>

#include "foundation/ustring.h"

namespace zrk::link {

std::u16string ResourceId::text() const { return named ? name : fromUtf8Lossy(std::to_string(ordinal)); }

bool IdOrder::operator()(const ResourceId& a, const ResourceId& b) const {
  if (a.named != b.named) return a.named;
  return a.named ? a.name < b.name : a.ordinal < b.ordinal;
}

std::span<const uint8_t> ResourceTree::keep(std::vector<uint8_t> bytes) { return files_.emplace_back(std::move(bytes)); }

bool ResourceTree::add(const ResourceId& typeId, const ResourceId& id, Resource resource) {
  auto [typeAt, newType] = types_.try_emplace(typeId);
  if (newType) {
    const uint32_t types = ++(typeId.named ? namedTypes_ : numberedTypes_);
    largestCount_ = std::max(largestCount_, types);
  }
  ResourceType& type = typeAt->second;
  auto [idAt, newId] = type.resources.try_emplace(id);
  std::vector<Resource>& same = idAt->second;
  // A number is one resource whatever its language; a name in another
  // language is another resource.
  const bool unique = newId || (id.named && std::none_of(same.begin(), same.end(), [&](const Resource& r) {
                                  return r.language == resource.language;
                                }));
  ++type.count;
  largestCount_ = std::max(largestCount_, ++(id.named ? type.namedCount : type.numberedCount));
  ++resourceCount_;
  dataSize_ += (resource.data.size() + 3) & ~uint64_t{3};
  same.push_back(resource);
  return unique;
}

}  // namespace zrk::link
