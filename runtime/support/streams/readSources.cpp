#include "runtime/support/streams/readSources.h"

namespace ZRK::RunTime {
namespace {

// The first request hands out the whole data, every later one the end.
template <typename Source>
void ZRK_STDCALL wholeThenEnd(RROBufferProvider* self, const uint8_t** buffer, uint32_t* size) {
  auto* source = reinterpret_cast<Source*>(self);
  *buffer = source->handedOut ? nullptr : source->data;
  *size = source->handedOut ? 0 : source->size;
  source->handedOut = true;
}
bool ZRK_STDCALL noNull(const RROBufferProvider*) { return false; }

constexpr RROBufferProviderMethods stringSourceMethods{wholeThenEnd<StringSource>, wholeThenEnd<StringSource>, noNull};
constexpr RROBufferProviderMethods binarySourceMethods{wholeThenEnd<RBinarySource>, wholeThenEnd<RBinarySource>,
                                                       noNull};

}  // namespace

StringSource::StringSource(std::u16string_view text)
    : provider{&stringSourceMethods},
      data(reinterpret_cast<const uint8_t*>(text.data())),
      size(static_cast<uint32_t>(text.size() * 2)) {}

RInputStreamImpl StringSource::stream() {
  handedOut = true;
  return RInputStreamImpl(&provider, data, size, true);
}

RBinarySource::RBinarySource(const uint8_t* bytes, uint32_t count) : provider{&binarySourceMethods}, data(bytes), size(count) {}

RInputStreamImpl RBinarySource::stream() {
  handedOut = true;
  return RInputStreamImpl(&provider, data, size, true);
}

}  // namespace ZRK::RunTime
