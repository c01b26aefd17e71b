#include "runtime/support/streams/inputStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

constexpr unsigned imageInvalidError = 301;
constexpr unsigned integerExpectedError = 317;
constexpr unsigned endOfStreamError = 319;
constexpr unsigned ungetError = 320;
constexpr uint32_t excerptBytes = 20;

const uint8_t* ZRK_STDCALL currentBufferOf(RInputStreamImpl* self) {
  if (self->buffer == nullptr) input::fetch(self);
  return self->buffer;
}
uint32_t ZRK_STDCALL currentSizeOf(RInputStreamImpl* self) {
  if (self->buffer == nullptr) input::fetch(self);
  return self->size;
}
uint32_t ZRK_STDCALL positionOf(RInputStreamImpl* self) { return self->position; }
void ZRK_STDCALL setPositionOf(RInputStreamImpl* self, uint32_t position) {
  if (self->buffer == nullptr) input::fetch(self);
  self->position = std::min(position, self->size);
}
bool ZRK_STDCALL atEndOf(RInputStreamImpl* self) {
  if (self->position < self->size) return false;
  return !input::fetch(self);
}

constexpr InputStreamMethods inputStreamMethods{currentBufferOf, currentSizeOf, positionOf, setPositionOf, atEndOf};

// Makes sure two bytes of a character are in the current buffer: false at
// the end of the data (a size below 2, or an odd byte left).
bool characterAvailable(RInputStreamImpl* stream) {
  if (stream->position + 2 <= stream->size) return true;
  if (!input::fetch(stream)) return false;
  return stream->size >= 2;
}

char16_t characterAt(const RInputStreamImpl* stream) {
  return static_cast<char16_t>(stream->buffer[stream->position] | (stream->buffer[stream->position + 1] << 8));
}

// The line-end marker of the line readers: U+0000, line feed, carriage
// return.
bool endsLine(char16_t c) { return c == 0 || c == u'\n' || c == u'\r'; }

RInputStreamImpl* newStream() {
  return static_cast<RInputStreamImpl*>(
      ZRK::Kernel::AllocHeapWithContext(sizeof(RInputStreamImpl), ZRK::Kernel::context::runTimeInternals, 0));
}

}  // namespace

RInputStreamImpl::RInputStreamImpl(RROBufferProvider* provider)
    : methods(&inputStreamMethods), provider(provider), size(0), buffer(nullptr), position(0), lastBufferKnown(false),
      depth(0) {}

RInputStreamImpl::RInputStreamImpl(RROBufferProvider* provider, const uint8_t* data, uint32_t size, bool lastBuffer)
    : methods(&inputStreamMethods), provider(provider), size(size), buffer(data), position(0),
      lastBufferKnown(lastBuffer), depth(0) {}

namespace input {

bool allowsNull(const RInputStreamImpl* stream) { return stream->provider->methods->allowsNull(stream->provider); }

bool fetch(RInputStreamImpl* stream, bool keeping) {
  // The last buffer stays: its data can still be stepped back over and
  // shown in messages.
  if (stream->lastBufferKnown && stream->buffer != nullptr) return false;
  const uint8_t* buffer = nullptr;
  uint32_t size = 0;
  auto next = keeping ? stream->provider->methods->nextBufferKeepingCurrent : stream->provider->methods->nextBuffer;
  next(stream->provider, &buffer, &size);
  if (buffer == nullptr) size = 0;
  stream->buffer = buffer ? buffer : stream->buffer;
  stream->size = size;
  stream->position = 0;
  return size > 0;
}

bool readCharAcrossBuffers(RInputStreamImpl* stream, char16_t* c) {
  if (!characterAvailable(stream)) return false;
  *c = characterAt(stream);
  stream->position += 2;
  return true;
}

char16_t parseChar(RInputStreamImpl* stream) {
  char16_t c;
  if (!readChar(stream, &c)) endOfStream(true);
  return c;
}

void ungetChar(RInputStreamImpl* stream) {
  if (stream->position < 2) ZRK::Kernel::RunTimeErrorFromModule(runModule(), ungetError);
  stream->position -= 2;
}

bool skipWhite(RInputStreamImpl* stream, bool raise, char16_t* c) {
  while (readChar(stream, c))
    if (!isWhite(*c)) return true;
  return endOfStream(raise);
}

bool peekNonWhite(RInputStreamImpl* stream, char16_t* c) {
  if (!skipWhite(stream, false, c)) return false;
  stream->position -= 2;
  return true;
}

size_t readBytes(RInputStreamImpl* stream, void* area, size_t n) {
  auto* out = static_cast<uint8_t*>(area);
  size_t done = 0;
  while (done < n) {
    if (stream->position >= stream->size && !fetch(stream)) break;
    size_t piece = std::min<size_t>(n - done, remaining(stream));
    std::memcpy(out + done, stream->buffer + stream->position, piece);
    stream->position += static_cast<uint32_t>(piece);
    done += piece;
  }
  return done;
}

const char16_t* contextExcerpt(const RInputStreamImpl* stream) {
  if (stream->buffer == nullptr) return ZRK::Kernel::AllocHeapString(0);
  uint32_t from = stream->position > excerptBytes ? stream->position - excerptBytes : 0;
  uint32_t to = std::min(stream->size, stream->position + excerptBytes);
  size_t units = to > from ? (to - from) / 2 : 0;
  char16_t* text = ZRK::Kernel::AllocHeapString(units);
  std::memcpy(text, stream->buffer + from, units * 2);
  return text;
}

bool integerExpected(RInputStreamImpl* stream, char16_t c, bool raise) {
  if (!raise) return false;
  char16_t found[2] = {c, 0};
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), integerExpectedError,
                                      {std::u16string_view(found, 1), contextExcerpt(stream)});
}

bool endOfStream(bool raise) {
  if (raise) ZRK::Kernel::RunTimeErrorFromModule(runModule(), endOfStreamError);
  return false;
}

void TextCollector::append(const char16_t* from, size_t n) {
  if (count + n > capacity) {
    size_t wanted = std::max({capacity * 2, count + n, size_t{32}});
    auto* grown = static_cast<char16_t*>(ZRK::Kernel::AllocAtomicHeap((wanted + 1) * 2));
    if (count > 0) std::memcpy(grown, units, count * 2);
    units = grown;
    capacity = wanted;
  }
  std::memcpy(units + count, from, n * 2);
  count += n;
}

const char16_t* TextCollector::text() {
  if (units == nullptr) return ZRK::Kernel::AllocHeapString(0);
  units[count] = 0;
  return units;
}

const char16_t* bytesExcerpt(const uint8_t* bytes, size_t count) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  size_t shown = std::min<size_t>(count, excerptBytes);
  char16_t* text = ZRK::Kernel::AllocHeapString(shown == 0 ? 3 : 2 + 3 * shown);
  size_t n = 0;
  text[n++] = u'$';
  text[n++] = u'[';
  for (size_t i = 0; i < shown; ++i) {
    if (i > 0) text[n++] = u',';
    text[n++] = digits[bytes[i] >> 4];
    text[n++] = digits[bytes[i] & 0xF];
  }
  text[n++] = u']';
  text[n] = 0;
  return text;
}

}  // namespace input

const char16_t* parseLine(RInputStreamImpl* stream, bool withEnd) {
  input::TextCollector line;
  bool ended = false;
  char16_t stop = 0;
  for (;;) {
    if (!characterAvailable(stream)) {
      ended = true;
      break;
    }
    // Scan the current buffer's piece; copy it before the buffer changes.
    uint32_t start = stream->position;
    bool stopped = false;
    while (stream->position + 2 <= stream->size) {
      char16_t c = characterAt(stream);
      if (endsLine(c)) {
        stop = c;
        stopped = true;
        break;
      }
      stream->position += 2;
    }
    for (uint32_t p = start; p < stream->position; p += 2)
      line.append(static_cast<char16_t>(stream->buffer[p] | (stream->buffer[p + 1] << 8)));
    if (stopped) break;
    if (!input::fetch(stream, true) || stream->size < 2) {
      ended = true;
      break;
    }
  }
  if (ended) {
    if (line.count == 0) input::endOfStream(true);
    return line.text();
  }
  // The stopping character: consumed; kept in the line with withEnd unless
  // it is U+0000.
  if (stop != 0) {
    stream->position += 2;
    if (withEnd) line.append(stop);
  } else if (!withEnd) {
    stream->position += 2;
  }
  return line.text();
}

const char16_t* parseString(RInputStreamImpl* stream, uint32_t count) {
  size_t wanted = size_t{count} * 2;
  auto* units = reinterpret_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeap(wanted + 2));
  size_t read = input::readBytes(stream, units, wanted);
  if (read == 0 && count > 0) input::endOfStream(true);
  if (read < wanted && read % 2 != 0)
    ZRK::Kernel::RunTimeErrorFromModule(runModule(), imageInvalidError, {u"::string", input::bytesExcerpt(units, read)});
  units[read] = units[read + 1] = 0;
  return reinterpret_cast<const char16_t*>(units);
}

ZRK::Kernel::TBinary parseBytes(RInputStreamImpl* stream, uint32_t count) {
  ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(count, true);
  if (count == 0) return binary;
  size_t read = input::readBytes(stream, binary, count);
  if (read < count) {
    if (read == 0) return ZRK::Kernel::CreateBinary(0, true);
    uint32_t sizeWord = static_cast<uint32_t>(read + 4);
    std::memcpy(binary - 4, &sizeWord, 4);
  }
  return binary;
}

RInputStreamImpl* InitInputParser(RROBufferProvider* provider) { return new (newStream()) RInputStreamImpl(provider); }

RInputStreamImpl* InitInputParser(RROBufferProvider* provider, const void* data, uint32_t size) {
  return new (newStream()) RInputStreamImpl(provider, static_cast<const uint8_t*>(data), size, false);
}

char16_t ParseChar(RInputStreamImpl* stream) { return input::parseChar(stream); }
void ungetChar(RInputStreamImpl* stream) { input::ungetChar(stream); }

namespace {
template <typename Body>
auto inStreamContext(Body body) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::runTimeInternals, 0, body);
}
}  // namespace

const char16_t* ParseLine(RInputStreamImpl* stream) { return inStreamContext([&] { return parseLine(stream, false); }); }
const char16_t* ParseLineCRLF(RInputStreamImpl* stream) {
  return inStreamContext([&] { return parseLine(stream, true); });
}
const char16_t* ParseString(RInputStreamImpl* stream, uint32_t count) {
  return inStreamContext([&] { return parseString(stream, count); });
}
ZRK::Kernel::TBinary ParseBytes(RInputStreamImpl* stream, uint32_t count) {
  return inStreamContext([&] { return parseBytes(stream, count); });
}

void* ParseFromStream(const typeLibrary* type, RInputStreamImpl* stream, uint32_t text) {
  stream->depth = 0;
  const typeDescriptor* d = type->descriptor();
  descriptors::Term term = 0;
  auto reader = text != 0 ? d->methods()->fromTextStream : d->methods()->fromBinaryStream;
  reader(d, stream, type, true, &term);
  return reinterpret_cast<void*>(term);
}

}  // namespace ZRK::RunTime
