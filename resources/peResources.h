// The resources of a Windows executable or DLL (PE32 or PE32+), read
// through its resource directory.
//
// The optional header's data directory entry 2 gives the address and size
// of the resource directory (at offset 112 of a PE32 optional header, 128
// of a PE32+ one); the section that holds that address gives its place in
// the file. The directory has three levels: types, names, languages; each
// directory is 16 bytes (named entries at 12, id entries at 14, u16) and
// its 8-byte entries {name or id u32, offset u32}. A set high bit marks a
// name (an offset to a u16 length and UTF-16 characters) and a
// subdirectory; offsets are from the directory's start. A data entry holds
// the data's address and size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/byteSource.h"

namespace ZrkResource {

struct PeResource {
  bool named = false;
  uint16_t id = 0;
  std::u16string name;
  // The data of the first language, when it lies inside the file.
  std::optional<uint64_t> dataOffset;
  uint32_t dataSize = 0;
};

struct PeResourceType {
  bool named = false;
  uint16_t id = 0;
  std::vector<PeResource> resources;
};

// The resource types of an executable in directory order; empty when it is
// no PE file or has no resource directory. A walk visits at most 65,536
// directory entries: what lies beyond is left out.
std::vector<PeResourceType> readPeResources(const ByteSource& file);

// The first resource of the (ordinal) type whose id is id, or, for a
// resource named by a text, whose sequence number among the text-named
// resources of the whole directory (in directory order, from 1) is id.
// Only the type's own directory is read; of the others, their counts.
std::optional<PeResource> findPeResource(const ByteSource& file, uint16_t type, int32_t id);

}  // namespace ZrkResource
