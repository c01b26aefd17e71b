#include "runtime/support/streams/stringTarget.h"

#include <algorithm>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"

namespace ZRK::RunTime {
namespace {

constexpr uint32_t unitsPerChunk = RFastStringTarget::chunkBytes / 2;

// The characters of a chunk up to its first U+0000, among its first limit.
size_t unitsIn(const uint8_t* data, size_t limit) {
  size_t n = 0;
  while (n < limit && (data[2 * n] | data[2 * n + 1]) != 0) ++n;
  return n;
}

}  // namespace

const RBufferProviderMethods RFastStringTarget::methods{nextBuffer, release, allowsNull};

RFastStringTarget::RFastStringTarget()
    : provider_{&methods}, first_{nullptr, firstData_}, last_(&first_), stream_(&provider_, 1) {
  stream_.buffer = firstData_;
  stream_.capacity = chunkBytes;
}

void RFastStringTarget::nextBuffer(RBufferProvider* self, uint8_t** buffer, uint32_t* capacity) {
  auto* target = reinterpret_cast<RFastStringTarget*>(self);
  // The first chunk stops being the last one: what the target's own
  // stream has not written of it is cleared (the later chunks are cleared
  // when they are made).
  if (target->last_ == &target->first_ && target->stream_.buffer == target->firstData_)
    std::memset(target->firstData_ + target->stream_.position, 0, chunkBytes - target->stream_.position);
  auto* data = static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeapWithContext(chunkBytes, memoryContext, 0));
  std::memset(data, 0, chunkBytes);
  auto* chunk = static_cast<Chunk*>(ZRK::Kernel::AllocHeapWithContext(sizeof(Chunk), memoryContext, 0));
  *chunk = Chunk{nullptr, data};
  target->last_->next = chunk;
  target->last_ = chunk;
  *buffer = data;
  *capacity = chunkBytes;
}

void RFastStringTarget::release(RBufferProvider*) {}

bool RFastStringTarget::allowsNull(const RBufferProvider*) { return false; }

// The chunk the target's own stream writes into holds nothing beyond its
// position, so only that much of it is searched; every other chunk is
// cleared behind what was written into it.
size_t RFastStringTarget::unitsOf(const Chunk* chunk) const {
  size_t limit = chunk->data == stream_.buffer ? std::min<size_t>(stream_.position / 2, unitsPerChunk) : unitsPerChunk;
  return unitsIn(chunk->data, limit);
}

const char16_t* RFastStringTarget::text() const {
  size_t length = 0;
  for (const Chunk* c = &first_; c; c = c->next) length += unitsOf(c);
  char16_t* text = ZRK::Kernel::AllocHeapStringWithContext(length, memoryContext);
  char16_t* out = text;
  for (const Chunk* c = &first_; c; c = c->next) {
    size_t n = unitsOf(c);
    std::memcpy(out, c->data, n * 2);
    out += n;
  }
  return text;
}

}  // namespace ZRK::RunTime
