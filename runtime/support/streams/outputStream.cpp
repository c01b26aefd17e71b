#include "runtime/support/streams/outputStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"

namespace ZRK::RunTime {
namespace {

void handOver(ROutputStreamImpl* stream) {
  stream->provider->methods->nextBuffer(stream->provider, &stream->buffer, &stream->capacity);
  stream->position = 0;
}

void putByte(ROutputStreamImpl* stream, uint8_t byte) {
  if (stream->position >= stream->capacity) handOver(stream);
  stream->buffer[stream->position++] = byte;
}

uint8_t* ZRK_STDCALL currentBuffer(ROutputStreamImpl* self) { return self->buffer; }
uint32_t ZRK_STDCALL capacity(ROutputStreamImpl* self) { return self->capacity; }
uint32_t ZRK_STDCALL position(ROutputStreamImpl* self) { return self->position; }
void ZRK_STDCALL setPosition(ROutputStreamImpl* self, uint32_t position) { self->position = position; }
void ZRK_STDCALL setBuffer(ROutputStreamImpl* self, uint8_t* buffer, uint32_t capacity) {
  self->buffer = buffer;
  self->capacity = capacity;
  self->position = 0;
}
void ZRK_STDCALL flush(ROutputStreamImpl* self) { handOver(self); }

constexpr OutputStreamMethods outputStreamMethods{currentBuffer, capacity, position, setPosition, setBuffer, flush};

}  // namespace

ROutputStreamImpl::ROutputStreamImpl(RBufferProvider* provider, uint8_t mode)
    : methods(&outputStreamMethods), provider(provider), buffer(nullptr), capacity(0), position(0), mode(mode) {}

void putCharacter(ROutputStreamImpl* stream, char16_t c) {
  putByte(stream, static_cast<uint8_t>(c & 0xFF));
  putByte(stream, static_cast<uint8_t>(c >> 8));
}

void writeBytes(ROutputStreamImpl* stream, const void* data, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) putByte(stream, bytes[i]);
    return;
  }
  if (stream->position >= stream->capacity) handOver(stream);
  while (stream->capacity - stream->position < n) {
    size_t space = stream->capacity - stream->position;
    std::memcpy(stream->buffer + stream->position, bytes, space);
    bytes += space;
    n -= space;
    stream->position = stream->capacity;
    handOver(stream);
  }
  std::memcpy(stream->buffer + stream->position, bytes, n);
  stream->position += static_cast<uint32_t>(n);
}

void putText(ROutputStreamImpl* stream, std::u16string_view text) {
  writeBytes(stream, text.data(), text.size() * sizeof(char16_t));
}

void putRepeated(ROutputStreamImpl* stream, char16_t c, size_t count) {
  constexpr size_t piece = 32;
  char16_t units[piece];
  std::fill_n(units, std::min(count, piece), c);
  while (count > 0) {
    size_t n = std::min(count, piece);
    putText(stream, {units, n});
    count -= n;
  }
}

bool allowsNull(const ROutputStreamImpl* stream) {
  return stream->provider->methods->allowsNull(stream->provider);
}

ROutputStreamImpl* InitWrite(RBufferProvider* provider) {
  void* block = ZRK::Kernel::AllocHeapWithContext(sizeof(ROutputStreamImpl), ZRK::Kernel::context::runTimeInternals, 0);
  return new (block) ROutputStreamImpl(provider, 1);
}

void writeBytes2Stream(ROutputStreamImpl* stream, const void* data, uint32_t count) { writeBytes(stream, data, count); }

}  // namespace ZRK::RunTime
