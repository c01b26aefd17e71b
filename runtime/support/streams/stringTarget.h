// The string target (`RFastStringTarget`): a buffer provider that collects
// text output into fixed 1000-byte chunks, never reallocating, and joins
// them into one new string at the end.
//
// The first chunk lies inside the target; each further one is a new
// zero-filled block of the atomic heap (memory-profile context 5) linked
// from a scanned chunk record. The collected text is the concatenation of
// every chunk's characters up to its first U+0000, so output holding
// U+0000 loses the rest of that chunk. The first chunk is not cleared when
// the target is made: while it is the last chunk the target's own stream's
// position bounds what is read of it, and when a second chunk is made it
// is cleared behind that position. The target holds collected pointers:
// keep it on the stack or in collected memory.
#pragma once

#include <cstdint>

#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime {

class RFastStringTarget {
 public:
  static constexpr uint32_t chunkBytes = 1000;
  // The memory-profile context of the chunks and the text.
  static constexpr uintptr_t memoryContext = 5;

  RFastStringTarget();
  RFastStringTarget(const RFastStringTarget&) = delete;
  RFastStringTarget& operator=(const RFastStringTarget&) = delete;

  // A text stream over this target.
  ROutputStreamImpl* stream() { return &stream_; }
  // The collected text as a new string (context 5).
  const char16_t* text() const;

 private:
  struct Chunk {
    Chunk* next;
    uint8_t* data;
  };
  size_t unitsOf(const Chunk* chunk) const;
  static void ZRK_STDCALL nextBuffer(RBufferProvider* self, uint8_t** buffer, uint32_t* capacity);
  static void ZRK_STDCALL release(RBufferProvider* self);
  static bool ZRK_STDCALL allowsNull(const RBufferProvider* self);
  static const RBufferProviderMethods methods;

  RBufferProvider provider_;  // first: the provider is the target
  Chunk first_;
  Chunk* last_;
  alignas(char16_t) uint8_t firstData_[chunkBytes];
  ROutputStreamImpl stream_;
};

}  // namespace ZRK::RunTime
