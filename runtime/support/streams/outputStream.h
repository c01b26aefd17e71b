// The output stream of the run time (`ROutputStreamImpl`): it fills
// buffers that a buffer provider lends and hands each full buffer back.
// Every text and binary writer of the run time writes through it; the
// foundation library drives it through its method table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"

namespace ZRK::RunTime {

struct RBufferProvider;

// Implemented by whoever receives the output.
struct RBufferProviderMethods {
  // Takes over the filled buffer and answers the next one with its
  // capacity, which is never 0.
  void(ZRK_STDCALL* nextBuffer)(RBufferProvider* self, uint8_t** buffer, uint32_t* capacity);
  // Not called by the run time.
  void(ZRK_STDCALL* release)(RBufferProvider* self);
  // Whether a null reference may be written to this provider.
  bool(ZRK_STDCALL* allowsNull)(const RBufferProvider* self);
};
struct RBufferProvider {
  const RBufferProviderMethods* methods;
};

struct ROutputStreamImpl;
// The stream's own operations, in the order the foundation library calls
// them.
struct OutputStreamMethods {
  uint8_t*(ZRK_STDCALL* currentBuffer)(ROutputStreamImpl* self);
  uint32_t(ZRK_STDCALL* capacity)(ROutputStreamImpl* self);
  uint32_t(ZRK_STDCALL* position)(ROutputStreamImpl* self);
  void(ZRK_STDCALL* setPosition)(ROutputStreamImpl* self, uint32_t position);
  // A new buffer; the position goes back to 0.
  void(ZRK_STDCALL* setBuffer)(ROutputStreamImpl* self, uint8_t* buffer, uint32_t capacity);
  // Hands the buffer to the provider; the position goes back to 0.
  void(ZRK_STDCALL* flush)(ROutputStreamImpl* self);
};

struct ROutputStreamImpl {
  const OutputStreamMethods* methods;
  RBufferProvider* provider;
  uint8_t* buffer;    // null until the first write
  uint32_t capacity;  // bytes of the buffer
  uint32_t position;  // bytes written into it
  uint8_t mode;       // 1 text streams, 0 the binary writer's; not read here

  // A stream over provider, with no buffer yet.
  ROutputStreamImpl(RBufferProvider* provider, uint8_t mode);
};

// One UTF-16 unit, its two bytes one at a time; a full buffer goes to the
// provider before each.
void putCharacter(ROutputStreamImpl* stream, char16_t c);
// n bytes: below 8 byte by byte, else in pieces that fill each buffer.
void writeBytes(ROutputStreamImpl* stream, const void* data, size_t n);
void putText(ROutputStreamImpl* stream, std::u16string_view text);
// count copies of c.
void putRepeated(ROutputStreamImpl* stream, char16_t c, size_t count);
// Whether a null reference may be written to the stream's provider.
bool allowsNull(const ROutputStreamImpl* stream);

// The exported forms (standard platform convention).
// A new text stream over provider (collected, memory-profile context 9),
// with no buffer yet.
ROutputStreamImpl* ZRK_STDCALL InitWrite(RBufferProvider* provider);
void ZRK_STDCALL writeBytes2Stream(ROutputStreamImpl* stream, const void* data, uint32_t count);

}  // namespace ZRK::RunTime
