// The input stream of the run time (`RInputStreamImpl`): it reads
// characters, lines, raw strings, bytes and (through the readers of the
// descriptors) whole terms from buffers that a read-only buffer provider
// hands out one after the other. The provider decides where the data comes
// from (a file, a pipe, a string, a binary); the stream never reads past
// the current buffer's size.
//
// Errors: 319 "Unexpected end of stream" when a character or line is read
// after the end, 320 "Illegal call to ungetchar" when stepping back before
// the start of the current buffer. The stream stays usable after both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/systemHelpers.h"

namespace ZRK::RunTime {

class typeLibrary;
struct RROBufferProvider;

// Implemented by whoever supplies the data.
struct RROBufferProviderMethods {
  // The next buffer and its size; a size of 0 (for characters, below 2)
  // means the data has ended. The previous buffer's memory may be reused.
  void(ZRK_STDCALL* nextBuffer)(RROBufferProvider* self, const uint8_t** buffer, uint32_t* size);
  // The same while the reader still holds a piece of the current buffer:
  // its memory must stay as it is.
  void(ZRK_STDCALL* nextBufferKeepingCurrent)(RROBufferProvider* self, const uint8_t** buffer, uint32_t* size);
  // Whether the data may hold null references ("<NULL>", four zero bytes).
  bool(ZRK_STDCALL* allowsNull)(const RROBufferProvider* self);
};
struct RROBufferProvider {
  const RROBufferProviderMethods* methods;
};

struct RInputStreamImpl;
// The stream's own operations, in the order the foundation library calls
// them.
struct InputStreamMethods {
  // The current buffer and its size, fetching the first one if there is
  // none yet.
  const uint8_t*(ZRK_STDCALL* currentBuffer)(RInputStreamImpl* self);
  uint32_t(ZRK_STDCALL* currentSize)(RInputStreamImpl* self);
  uint32_t(ZRK_STDCALL* position)(RInputStreamImpl* self);
  void(ZRK_STDCALL* setPosition)(RInputStreamImpl* self, uint32_t position);
  // Fetches the next buffer when the position has reached the size; true
  // when the data has ended.
  bool(ZRK_STDCALL* atEnd)(RInputStreamImpl* self);
};

struct RInputStreamImpl {
  const InputStreamMethods* methods;
  RROBufferProvider* provider;
  uint32_t size;           // valid bytes of the current buffer
  const uint8_t* buffer;   // null before the first buffer
  uint32_t position;       // bytes of the current buffer consumed
  // Ours: the current buffer is known to be the last one (a stream over
  // one whole string or binary), so a length read from the data can be
  // checked against what remains before anything is allocated.
  bool lastBufferKnown;
  // Ours: the nesting depth of the term being read (readers stop at
  // maximalNesting).
  uint32_t depth;

  // A stream over provider with no buffer yet.
  explicit RInputStreamImpl(RROBufferProvider* provider);
  // A stream whose first buffer is data; lastBuffer says that no data
  // follows it.
  RInputStreamImpl(RROBufferProvider* provider, const uint8_t* data, uint32_t size, bool lastBuffer);
};

// How deep terms may nest inside one another in the text and binary forms;
// deeper data is an invalid term.
inline constexpr uint32_t maximalNesting = 10000;

namespace input {

// Whether null references may stand in the data.
bool allowsNull(const RInputStreamImpl* stream);
// Fetches the next buffer (position 0); keeping: the reader holds a piece
// of the current one. Answers whether data follows (size above 0).
bool fetch(RInputStreamImpl* stream, bool keeping = false);
// Bytes left in the current buffer.
inline uint32_t remaining(const RInputStreamImpl* stream) { return stream->size - stream->position; }

// The next character when the current buffer holds none: fetches.
bool readCharAcrossBuffers(RInputStreamImpl* stream, char16_t* c);
// The next character; false at the end of the data (nothing consumed).
// Inline: the readers take most of their characters here.
inline bool readChar(RInputStreamImpl* stream, char16_t* c) {
  if (stream->position + 2 > stream->size) return readCharAcrossBuffers(stream, c);
  *c = static_cast<char16_t>(stream->buffer[stream->position] | (stream->buffer[stream->position + 1] << 8));
  stream->position += 2;
  return true;
}
// The kernel's white-space test; no printable ASCII character is white.
inline bool isWhite(char16_t c) { return (c <= u' ' || c >= 0x7F) && ZRK::Kernel::IsCharWhiteSpace(c); }
// Steps back over the character readChar has just read (always inside
// the current buffer then).
inline void unread(RInputStreamImpl* stream) { stream->position -= 2; }
// The next character; 319 at the end of the data.
char16_t parseChar(RInputStreamImpl* stream);
// Steps back one character; 320 before the start of the current buffer.
void ungetChar(RInputStreamImpl* stream);
// Skips white space (the kernel's test) and reads the next other
// character: false at the end, raising 319 there when raise is set.
bool skipWhite(RInputStreamImpl* stream, bool raise, char16_t* c);
// Skips white space and answers the next other character without taking
// it; false at the end (no error).
bool peekNonWhite(RInputStreamImpl* stream, char16_t* c);
// Up to n bytes into area across buffer changes; the count read.
size_t readBytes(RInputStreamImpl* stream, void* area, size_t n);

// The characters of the current buffer from up to 10 before the position
// to up to 10 after it, as a new string; empty without a buffer.
const char16_t* contextExcerpt(const RInputStreamImpl* stream);
// 317 "Integer expected" with c and the excerpt when raise is set; false.
bool integerExpected(RInputStreamImpl* stream, char16_t c, bool raise);
// 319 when raise is set; false.
bool endOfStream(bool raise);

// A growing UTF-16 text on the collected heap (atomic): what a reader
// collects of a literal or line, across buffers. Holds no C++ resource,
// so a raise may leave it behind.
struct TextCollector {
  char16_t* units = nullptr;
  size_t count = 0;
  size_t capacity = 0;
  void append(const char16_t* from, size_t n);
  void append(char16_t c) { append(&c, 1); }
  // A new terminated string of what was collected (context 9 while
  // profiling), or the collected block itself when it fits.
  const char16_t* text();
};

// The first 20 bytes of count as a binary's text ("$[01,FF]"), a new
// string: how errors about bytes show them.
const char16_t* bytesExcerpt(const uint8_t* bytes, size_t count);

}  // namespace input

// Line reading: the next line without its terminator (withEnd false) or
// with its first line-end character (withEnd true), as a new string; 319
// when the data has ended and the line is empty.
const char16_t* parseLine(RInputStreamImpl* stream, bool withEnd);
// Up to count characters read raw as a new string: 319 when nothing could
// be read for count > 0, 301 when the data ends on half a character.
const char16_t* parseString(RInputStreamImpl* stream, uint32_t count);
// A new binary of up to count bytes (shorter when the data ends).
ZRK::Kernel::TBinary parseBytes(RInputStreamImpl* stream, uint32_t count);

// The exported forms (standard platform convention). Streams made by
// InitInputParser are collected objects (memory-profile context 9).
RInputStreamImpl* ZRK_STDCALL InitInputParser(RROBufferProvider* provider);
RInputStreamImpl* ZRK_STDCALL InitInputParser(RROBufferProvider* provider, const void* data, uint32_t size);
char16_t ZRK_STDCALL ParseChar(RInputStreamImpl* stream);
void ZRK_STDCALL ungetChar(RInputStreamImpl* stream);
const char16_t* ZRK_STDCALL ParseLine(RInputStreamImpl* stream);
const char16_t* ZRK_STDCALL ParseLineCRLF(RInputStreamImpl* stream);
const char16_t* ZRK_STDCALL ParseString(RInputStreamImpl* stream, uint32_t count);
ZRK::Kernel::TBinary ZRK_STDCALL ParseBytes(RInputStreamImpl* stream, uint32_t count);
// A term of the type read by its fromTextStream (text not 0) or
// fromBinaryStream (text 0), raising on bad data.
void* ZRK_STDCALL ParseFromStream(const typeLibrary* type, RInputStreamImpl* stream, uint32_t text);

}  // namespace ZRK::RunTime
