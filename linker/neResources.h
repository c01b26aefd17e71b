// Resources in the 16-bit and linear images: the NE resource table, and
// the LX resource objects with their table. Names are 8-bit in NE tables:
// UTF-16 characters above U+00FF are written as '?'.
#pragma once

#include <cstdint>
#include <vector>

#include "linker/linkContext.h"
#include "linker/resourceTree.h"

namespace zrk::link {

// The NE resource table for the tree, its resources' data standing at the
// given sectors (units of 512 bytes, one per resource in tree order): the
// alignment shift 9, per type its id, count and per resource 12 bytes, a
// zero word, then the names. Its size does not depend on the sectors.
std::vector<uint8_t> neResourceTable(const ResourceTree& tree, const std::vector<uint16_t>& sectors);

// Where an LX resource lies: its resource object (from 1) and offset.
struct LxResourcePlace {
  uint16_t object = 0;
  uint32_t offset = 0;
};

// Places the resources in objects of at most 0xFFFF bytes: each at the
// running offset (raised to 4 after each), a new object when a resource
// would pass 0xFFFF and the current object is not empty.
std::vector<LxResourcePlace> placeLxResources(const ResourceTree& tree);

// The LX resource table: 14 bytes per resource (type, name, size, object
// number counted from firstObject, offset). A named type or resource is
// fatal 2549.
std::vector<uint8_t> lxResourceTable(LinkContext& link, const std::vector<LxResourcePlace>& places, uint16_t firstObject);

}  // namespace zrk::link
