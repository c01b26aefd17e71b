// The resources of a link: every compiled resource file's entries, by type
// and by id, in the order the image's resource directory needs.
//
// Order, of types and of the resources of one type alike: named entries
// first, by their UTF-16 names compared code unit by code unit and then by
// length (the shorter first), then numbered entries in ascending order;
// resources with equal ids keep their reading order. Every resource keeps
// its own language, so each is one entry of its type's directory. Adding
// costs a logarithmic look-up whatever order the files give.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace zrk::link {

// A type or a resource: a number, or a name.
struct ResourceId {
  bool named = false;
  uint16_t ordinal = 0;  // when not named
  std::u16string name;   // when named

  bool operator==(const ResourceId&) const = default;
  // The id as messages show it: the name, or the number in decimal.
  std::u16string text() const;
};

// The order of the directory: names (by code unit, shorter first), then numbers.
struct IdOrder {
  bool operator()(const ResourceId& a, const ResourceId& b) const;
};

struct Resource {
  uint16_t language = 0;
  uint16_t memoryFlags = 0;
  std::span<const uint8_t> data;  // in a file the tree keeps
};

struct ResourceType {
  // The resources by id; those of one id in reading order.
  std::map<ResourceId, std::vector<Resource>, IdOrder> resources;
  uint32_t count = 0;
  uint32_t namedCount = 0;
  uint32_t numberedCount = 0;
};

class ResourceTree {
 public:
  using Types = std::map<ResourceId, ResourceType, IdOrder>;

  // Keeps a resource file's bytes for the run; the resources read from it
  // point into them.
  std::span<const uint8_t> keep(std::vector<uint8_t> bytes);

  // Adds a resource to its type (made when new). Returns false when the
  // type already holds the same number, or the same name in the same
  // language; the resource is added all the same, behind those.
  bool add(const ResourceId& type, const ResourceId& id, Resource resource);

  bool empty() const { return types_.empty(); }
  const Types& types() const { return types_; }
  uint32_t namedTypes() const { return namedTypes_; }
  uint32_t numberedTypes() const { return numberedTypes_; }
  uint32_t resourceCount() const { return resourceCount_; }
  // Every resource's data size raised to a multiple of 4, summed.
  uint64_t dataSize() const { return dataSize_; }
  // True while every directory's named and numbered counts fit the 16-bit
  // fields of the image's resource directories.
  bool directoriesFit() const { return largestCount_ <= 0xFFFF; }

 private:
  std::vector<std::vector<uint8_t>> files_;
  Types types_;
  uint32_t namedTypes_ = 0;
  uint32_t numberedTypes_ = 0;
  uint32_t resourceCount_ = 0;
  uint64_t dataSize_ = 0;
  uint32_t largestCount_ = 0;  // of the named or numbered entries of one directory
};

}  // namespace zrk::link
