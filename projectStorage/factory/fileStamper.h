// The change stamp of a document's file, by which the factories tell an
// unchanged file from a changed one.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/fileIdentity.h"
#include "platform/fileTime.h"

namespace storage {

struct fileStamp {
  // The file's last-write time (a FILETIME); 1 for the empty name; 0 when
  // the file cannot be examined, which keeps its document out of the cache.
  zrk::platform::FileTime lastWrite = 0;
  // Which file the name reached: on a system where letter case is part of a
  // name, two files whose names differ only in case share a cache key, and
  // their identities keep one from being handed the other's document.
  zrk::platform::FileIdentity identity;

  bool operator==(const fileStamp&) const = default;
};

namespace fileStamper {
fileStamp getFileStamp(std::u16string_view fileName);
}  // namespace fileStamper

}  // namespace storage
