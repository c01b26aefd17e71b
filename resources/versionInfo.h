// The version information structures the version writer takes and the
// reader gives back.
#pragma once

#include <cstdint>

#include "platform/jui/juiStructures.h"

namespace ZrkResource {

struct HEAD_VERSIONINFO {
  uint32_t fileVersionMS;
  uint32_t fileVersionLS;
  uint32_t productVersionMS;
  uint32_t productVersionLS;
  uint32_t fileFlags;
  uint32_t fileOS;
  uint32_t fileType;
  uint32_t fileSubtype;
};

// A string pair of a block.
struct versioninfo_pair {
  const char16_t* key;
  const char16_t* value;
};

// A block of strings for one language and code page (their low 16 bits are
// used); pairs is a list of versioninfo_pair.
struct versioninfo_block {
  uint32_t language;
  uint32_t codePage;
  ZRK_JUI::ListCell* pairs;
};

// versioninfo_blocklist: a list of versioninfo_block.
using versioninfo_blocklist = ZRK_JUI::ListCell;

}  // namespace ZrkResource
