// How terms become the byte images the engine stores, and back.
//
// A database of version 700 holds terms in the run time's current binary
// term format, one of version 303 or 302 in the older one. The run time's
// binary term formats implement this interface (toBinary and binary2Term,
// toBinary6x and binary6x2Term); the engine itself only moves images.
#pragma once

#include <cstdint>

#include "runtime/chainDB/fileHeader.h"
#include "runtime/kernel/collectedHeap.h"

namespace ZRK::RunTime {
class typeLibrary;
}

namespace chainDB {

enum class TermFormat { current, older };

// The format of a database's terms by its version.
inline TermFormat termFormatOf(uint32_t version) {
  return version == formatVersion::current ? TermFormat::current : TermFormat::older;
}

class TermCodec {
 public:
  virtual ~TermCodec() = default;
  // The image of a term of the type, as a binary of the collected heap.
  virtual ZRK::Kernel::TBinary toImage(TermFormat format, const ZRK::RunTime::typeLibrary* type,
                                       void* term) const = 0;
  // The term an image holds; raises the run time's error when the image is
  // not a term of the type.
  virtual void* fromImage(TermFormat format, const ZRK::RunTime::typeLibrary* type,
                          ZRK::Kernel::TBinary image) const = 0;
};

}  // namespace chainDB
