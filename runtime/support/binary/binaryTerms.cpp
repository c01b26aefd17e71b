#include "runtime/support/binary/binaryTerms.h"

#include <cstring>

#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/binary/binaryReading.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/streams/outputStream.h"
#include "runtime/support/streams/readSources.h"
#include "runtime/support/streams/withoutRaising.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using descriptors::Term;

constexpr uintptr_t toBinaryContext = 7;
constexpr uintptr_t fromBinaryContext = 8;

// `binaryTarget_t`: output collected in a chain of 500-byte chunks, the
// first inside the target, later ones on the atomic heap (their records
// scanned), joined once at the end. Keep it on the stack.
class BinaryTarget {
 public:
  static constexpr uint32_t chunkBytes = 500;

  BinaryTarget() : provider_{&methods}, first_{nullptr, 0, firstData_}, last_(&first_), stream_(&provider_, 0) {
    stream_.buffer = firstData_;
    stream_.capacity = chunkBytes;
  }
  BinaryTarget(const BinaryTarget&) = delete;
  BinaryTarget& operator=(const BinaryTarget&) = delete;

  ROutputStreamImpl* stream() { return &stream_; }

  // The chunks joined into a new atomic binary.
  ZRK::Kernel::TBinary binary() {
    last_->used = stream_.position;
    size_t total = 0;
    for (const Chunk* c = &first_; c; c = c->next) total += c->used;
    ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(total, true);
    size_t at = 0;
    for (const Chunk* c = &first_; c; c = c->next) {
      std::memcpy(binary + at, c->data, c->used);
      at += c->used;
    }
    return binary;
  }

 private:
  struct Chunk {
    Chunk* next;
    uint32_t used;
    uint8_t* data;
  };

  static void ZRK_STDCALL nextBuffer(RBufferProvider* self, uint8_t** buffer, uint32_t* capacity) {
    auto* target = reinterpret_cast<BinaryTarget*>(self);
    target->last_->used = target->stream_.position;
    auto* chunk = static_cast<Chunk*>(ZRK::Kernel::AllocHeap(sizeof(Chunk)));
    *chunk = Chunk{nullptr, 0, static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeap(chunkBytes))};
    target->last_->next = chunk;
    target->last_ = chunk;
    *buffer = chunk->data;
    *capacity = chunkBytes;
  }
  static void ZRK_STDCALL release(RBufferProvider*) {}
  static bool ZRK_STDCALL allowsNull(const RBufferProvider*) { return false; }
  static constexpr RBufferProviderMethods methods{nextBuffer, release, allowsNull};

  RBufferProvider provider_;  // first: the provider is the target
  Chunk first_;
  Chunk* last_;
  uint8_t firstData_[chunkBytes];
  ROutputStreamImpl stream_;
};

// The root term read from the stream; a byte left over is an invalid
// binary.
bool readWhole(const typeLibrary* type, const void* data, uint32_t count, bool raise, Term* out) {
  RBinarySource source(static_cast<const uint8_t*>(data), count);
  RInputStreamImpl stream = source.stream();
  const typeDescriptor* d = type->descriptor();
  if (!d->methods()->fromBinaryStream(d, &stream, type, raise, out)) return false;
  if (input::remaining(&stream) != 0) return binary::invalidBinary(&stream, type, raise);
  return true;
}

uint32_t byteCount(const unsigned char* binary) { return static_cast<uint32_t>(ZRK::Kernel::binaryByteCount(binary)); }

}  // namespace

ZRK::Kernel::TBinary termToBinary(const typeLibrary* type, Term term) {
  BinaryTarget target;
  const typeDescriptor* d = type->descriptor();
  d->methods()->toBinaryStream(d, target.stream(), term, type);
  return target.binary();
}

Term bytesToTerm(const typeLibrary* type, const void* data, uint32_t count) {
  Term term = 0;
  readWhole(type, data, count, true, &term);
  return term;
}

Term binaryToTerm(const typeLibrary* type, const unsigned char* binary) {
  return bytesToTerm(type, binary, byteCount(binary));
}

std::optional<Term> tryBytesToTerm(const typeLibrary* type, const void* data, uint32_t count) {
  Term term = 0;
  if (!withoutRaising([&] { return readWhole(type, data, count, false, &term); })) return std::nullopt;
  return term;
}

std::optional<Term> tryBinaryToTerm(const typeLibrary* type, const unsigned char* binary) {
  return tryBytesToTerm(type, binary, byteCount(binary));
}

ZRK::Kernel::TBinary toBinary(const typeLibrary* type, void* term) {
  return ZRK::Kernel::inProfileContext(toBinaryContext, 0,
                                       [&] { return termToBinary(type, reinterpret_cast<Term>(term)); });
}

void binary2Term(const typeLibrary* type, const unsigned char* binary, void** out) {
  *out = reinterpret_cast<void*>(
      ZRK::Kernel::inProfileContext(fromBinaryContext, 0, [&] { return binaryToTerm(type, binary); }));
}

namespace {
bool tryRead(const typeLibrary* type, const unsigned char* binary, void** out) {
  bool read = ZRK::Kernel::inProfileContext(fromBinaryContext, 0, [&] {
    std::optional<Term> term = tryBinaryToTerm(type, binary);
    if (term) *out = reinterpret_cast<void*>(*term);
    return term.has_value();
  });
  return read;
}
}  // namespace

#if defined(ZRK_X86)
void tryBinary2Term(const typeLibrary* type, const unsigned char* binary, void** out) {
  // Nothing of this frame needs cleaning up: Run_Fail leaves it.
  if (!tryRead(type, binary, out)) ZRK::Kernel::Run_Fail();
}
#else
bool tryBinary2Term(const typeLibrary* type, const unsigned char* binary, void** out) {
  return tryRead(type, binary, out);
}
#endif

}  // namespace ZRK::RunTime
