// The read-only providers over one whole value: the string source (a term
// or a fact database read from a string) and the binary source (a term
// read from a binary). Each hands out all its data as the first buffer and
// then the end of the data; neither allows null references.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/support/streams/inputStream.h"

namespace ZRK::RunTime {

// `stringSource_t`: the text's characters (its byte length without the
// terminator).
struct StringSource {
  explicit StringSource(std::u16string_view text);
  RROBufferProvider provider;  // first: the provider is the source
  const uint8_t* data;
  uint32_t size;
  bool handedOut = false;
  // A stream over the source whose first buffer is the whole text.
  RInputStreamImpl stream();
};

// `RBinarySource`: the binary's bytes (the stored count - 4).
struct RBinarySource {
  RBinarySource(const uint8_t* bytes, uint32_t count);
  RROBufferProvider provider;  // first: the provider is the source
  const uint8_t* data;
  uint32_t size;
  bool handedOut = false;
  RInputStreamImpl stream();
};

}  // namespace ZRK::RunTime
