#include "runtime/support/binaryCompression.h"

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/kernel/runTimeError.h"

namespace ZRK::RunTime {
namespace {

constexpr size_t minimalCompressible = 24;
constexpr size_t currentHeaderBytes = 6;
constexpr size_t olderHeaderBytes = 4;
constexpr size_t olderMaximalLength = 65520;
constexpr uint8_t currentMark = 'X';
constexpr uint8_t exactly24Bit = 0x80;

constexpr uint8_t runEscape = 0xA9;
constexpr size_t longestRun = 256;

// In byte mode the byte 0xBD switches to code mode; in code mode the code
// 0xBD switches back and the code 256 stands for the symbol 0xBD.
constexpr uint8_t modeSwitch = 0xBD;
constexpr unsigned escapedSwitchCode = 256;

constexpr unsigned firstFreeCode = 257;
constexpr unsigned minimalWidth = 9;
constexpr unsigned maximalWidth = 14;
constexpr unsigned tableEntries = (1u << maximalWidth) - firstFreeCode;  // codes 257..16383
constexpr unsigned longestString = 200;
constexpr unsigned hashSlots = 18211;  // prime
constexpr uint16_t emptySlot = 0xFFFF;

constexpr unsigned limitOf(unsigned width) { return (1u << width) - 1; }

[[noreturn]] void raise(unsigned code) { ZRK::Kernel::RunTimeError(code); }

uint32_t readLittle32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// ---- Writing ----

// Packs values least significant bit first; stops (and says so) once the
// output passes its limit, when storing the input beats coding it.
class BitWriter {
 public:
  BitWriter(std::vector<uint8_t>& out, size_t limit) : out_(out), limit_(limit) {}

  void put(unsigned value, unsigned width) {
    accumulator_ |= static_cast<uint64_t>(value) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      append(static_cast<uint8_t>(accumulator_));
      accumulator_ >>= 8;
      bits_ -= 8;
    }
  }
  void flush() {
    if (bits_ > 0) append(static_cast<uint8_t>(accumulator_));
    accumulator_ = 0;
    bits_ = 0;
  }
  bool overflowed() const { return overflowed_; }

 private:
  void append(uint8_t byte) {
    if (out_.size() >= limit_) {
      overflowed_ = true;
      return;
    }
    out_.push_back(byte);
  }

  std::vector<uint8_t>& out_;
  size_t limit_;
  uint64_t accumulator_ = 0;
  unsigned bits_ = 0;
  bool overflowed_ = false;
};

// The mixed stream: symbols as bytes while that is shorter, codes otherwise.
class CodeStreamWriter {
 public:
  explicit CodeStreamWriter(BitWriter& bits) : bits_(bits) {}

  // One LZW item: a symbol (below 256) or a code, with the width in force.
  void item(unsigned value, unsigned width) {
    bool plainSymbol = value < 256 && value != modeSwitch;
    if (!codeMode_) {
      if (plainSymbol) {
        bits_.put(value, 8);
        return;
      }
      bits_.put(modeSwitch, 8);
      codeMode_ = true;
      bits_.put(value == modeSwitch ? escapedSwitchCode : value, width);
      return;
    }
    if (plainSymbol) {
      hold(static_cast<uint8_t>(value), width);
      return;
    }
    writeHeldAsCodes();
    bits_.put(value == modeSwitch ? escapedSwitchCode : value, width);
  }

  void finish() {
    writeHeldAsCodes();
    bits_.flush();
  }

 private:
  struct Held {
    uint8_t symbol;
    uint8_t width;
  };

  // Symbols in code mode wait until switching back to bytes pays: the
  // switch code plus a byte per symbol (and one for the later switch back)
  // against a code per symbol.
  void hold(uint8_t symbol, unsigned width) {
    held_.push_back({symbol, static_cast<uint8_t>(width)});
    heldWidths_ += width;
    if (8 * (held_.size() + 1) + held_.front().width > heldWidths_) return;
    bits_.put(modeSwitch, held_.front().width);
    for (auto h : held_) bits_.put(h.symbol, 8);
    clearHeld();
    codeMode_ = false;
  }

  void writeHeldAsCodes() {
    for (auto h : held_) bits_.put(h.symbol, h.width);
    clearHeld();
  }

  void clearHeld() {
    held_.clear();
    heldWidths_ = 0;
  }

  BitWriter& bits_;
  bool codeMode_ = false;
  std::vector<Held> held_;
  size_t heldWidths_ = 0;
};

class LzwEncoder {
 public:
  explicit LzwEncoder(CodeStreamWriter& out)
      : out_(out), slots_(hashSlots, emptySlot), prefix_(tableEntries), suffix_(tableEntries) {}

  void symbol(uint8_t c) {
    if (!started_) {
      started_ = true;
      startString(c);
      return;
    }
    unsigned slot;
    if (length_ < longestString) {
      slot = probe(prefixCode_, c, true);
      if (slots_[slot] != emptySlot) {
        prefixCode_ = slots_[slot];
        ++length_;
        return;
      }
    } else {
      slot = probe(prefixCode_, c, false);
    }
    slots_[slot] = static_cast<uint16_t>(next_);
    prefix_[next_ - firstFreeCode] = static_cast<uint16_t>(prefixCode_);
    suffix_[next_ - firstFreeCode] = c;
    ++next_;
    out_.item(prefixCode_, width_);
    startString(c);
    if (next_ > limitOf(width_)) {
      if (width_ < maximalWidth) {
        ++width_;
        widest_ = std::max(widest_, width_);
      } else {
        reset();
      }
    }
  }

  void finish() {
    if (started_) out_.item(prefixCode_, width_);
  }

  unsigned widest() const { return widest_; }

 private:
  void startString(uint8_t c) {
    prefixCode_ = c;
    length_ = 1;
  }

  void reset() {
    std::fill(slots_.begin(), slots_.end(), emptySlot);
    width_ = minimalWidth;
    next_ = firstFreeCode;
  }

  // The slot of (prefix, c), or the empty slot where it would go; with
  // matching off, the first empty slot of the probe sequence.
  unsigned probe(unsigned prefix, uint8_t c, bool matching) const {
    unsigned h = (unsigned{c} << 6) ^ prefix;
    unsigned step = h == 0 ? 1 : hashSlots - h;
    for (;;) {
      uint16_t code = slots_[h];
      if (code == emptySlot) return h;
      if (matching && prefix_[code - firstFreeCode] == prefix && suffix_[code - firstFreeCode] == c) return h;
      h = h >= step ? h - step : h + hashSlots - step;
    }
  }

  CodeStreamWriter& out_;
  std::vector<uint16_t> slots_;
  std::vector<uint16_t> prefix_;
  std::vector<uint8_t> suffix_;
  unsigned width_ = minimalWidth;
  unsigned widest_ = minimalWidth;
  unsigned next_ = firstFreeCode;
  unsigned prefixCode_ = 0;
  unsigned length_ = 0;
  bool started_ = false;
};

// The run-length stage: runs of 3 or more (2 or more of the escape byte)
// become escape, count - 1, byte; a single escape byte becomes escape, 0.
// It stops early once keepGoing says the result is no longer wanted.
template <typename Sink, typename Predicate>
void runLengthEncode(std::span<const uint8_t> in, Sink&& emit, Predicate&& keepGoing) {
  size_t i = 0;
  while (i < in.size() && keepGoing()) {
    uint8_t b = in[i];
    size_t r = 1;
    while (r < longestRun && i + r < in.size() && in[i + r] == b) ++r;
    if (r == 1 && b != runEscape) {
      emit(b);
    } else if (r == 1) {
      emit(runEscape);
      emit(0);
    } else if (r == 2 && b != runEscape) {
      emit(b);
      emit(b);
    } else {
      emit(runEscape);
      emit(static_cast<uint8_t>(r - 1));
      emit(b);
    }
    i += r;
  }
}

Binary storedForm(std::span<const uint8_t> in) {
  Binary result(currentHeaderBytes + in.size());
  uint8_t* p = result.data();
  p[0] = currentMark;
  p[1] = 0;
  uint32_t n = static_cast<uint32_t>(in.size());
  for (int i = 0; i < 4; ++i) p[2 + i] = static_cast<uint8_t>(n >> (8 * i));
  std::copy(in.begin(), in.end(), p + currentHeaderBytes);
  return result;
}

// ---- Reading ----

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> in) : in_(in) {}

  unsigned get(unsigned width) {
    if (width > in_.size() * 8 - position_) raise(corruptStreamError);
    unsigned value = 0;
    for (unsigned got = 0; got < width;) {
      size_t byte = position_ / 8;
      unsigned offset = position_ % 8;
      unsigned take = std::min(8 - offset, width - got);
      value |= ((in_[byte] >> offset) & ((1u << take) - 1)) << got;
      got += take;
      position_ += take;
    }
    return value;
  }

 private:
  std::span<const uint8_t> in_;
  size_t position_ = 0;
};

class CodeStreamReader {
 public:
  explicit CodeStreamReader(std::span<const uint8_t> in) : bits_(in) {}

  // The next item: a symbol (below 256) or a code of 257 and above.
  unsigned next(unsigned width) {
    for (;;) {
      if (!codeMode_) {
        unsigned byte = bits_.get(8);
        if (byte != modeSwitch) return byte;
        codeMode_ = true;
      }
      unsigned code = bits_.get(width);
      if (code == modeSwitch) {
        codeMode_ = false;
        continue;
      }
      return code == escapedSwitchCode ? modeSwitch : code;
    }
  }

 private:
  BitReader bits_;
  bool codeMode_ = false;
};

// Produces exactly the expected length; more, or a stream that ends short
// of it, is a corrupt stream.
class RunLengthDecoder {
 public:
  explicit RunLengthDecoder(size_t expected) : expected_(expected) {
    out_.reserve(std::min<size_t>(expected, 1u << 20));
  }

  void symbol(uint8_t s) {
    switch (state_) {
      case State::plain:
        if (s == runEscape)
          state_ = State::afterEscape;
        else
          put(s, 1);
        break;
      case State::afterEscape:
        if (s == 0) {
          put(runEscape, 1);
          state_ = State::plain;
        } else {
          count_ = size_t{s} + 1;
          state_ = State::afterCount;
        }
        break;
      case State::afterCount:
        put(s, count_);
        state_ = State::plain;
        break;
    }
  }

  bool done() const { return out_.size() == expected_; }
  Binary result() const { return Binary::copyOf(out_); }

 private:
  enum class State { plain, afterEscape, afterCount };

  void put(uint8_t b, size_t count) {
    if (count > expected_ - out_.size()) raise(corruptStreamError);
    out_.insert(out_.end(), count, b);
  }

  size_t expected_;
  std::vector<uint8_t> out_;
  State state_ = State::plain;
  size_t count_ = 0;
};

class LzwDecoder {
 public:
  explicit LzwDecoder(unsigned widest) : widest_(widest), prefix_(tableEntries), suffix_(tableEntries) {}

  unsigned width() const { return width_; }

  // The symbols of one item, in order.
  std::span<const uint8_t> decode(unsigned code) {
    size_t length;
    if (code < 256) {
      string_[0] = static_cast<uint8_t>(code);
      length = 1;
    } else if (code < next_) {
      length = expand(code);
    } else if (code == next_ && hasPrevious_) {
      // The code being defined: the previous string and its first symbol.
      length = expand(previous_);
      string_[length] = string_[0];
      ++length;
    } else {
      raise(corruptStreamError);
    }
    if (hasPrevious_) {
      prefix_[next_ - firstFreeCode] = static_cast<uint16_t>(previous_);
      suffix_[next_ - firstFreeCode] = string_[0];
      ++next_;
    }
    previous_ = code;
    hasPrevious_ = true;
    // The reader adds each entry one code later than the writer, so it
    // changes width when the next code reaches the limit.
    if (next_ >= limitOf(width_)) {
      if (width_ < widest_) {
        ++width_;
      } else {
        width_ = minimalWidth;
        next_ = firstFreeCode;
        hasPrevious_ = false;
      }
    }
    return {string_.data(), length};
  }

 private:
  size_t expand(unsigned code) {
    size_t length = 0;
    while (code >= firstFreeCode) {
      if (length >= longestString) raise(corruptStreamError);
      string_[length++] = suffix_[code - firstFreeCode];
      code = prefix_[code - firstFreeCode];
    }
    string_[length++] = static_cast<uint8_t>(code);
    std::reverse(string_.begin(), string_.begin() + static_cast<std::ptrdiff_t>(length));
    return length;
  }

  unsigned widest_;
  unsigned width_ = minimalWidth;
  unsigned next_ = firstFreeCode;
  unsigned previous_ = 0;
  bool hasPrevious_ = false;
  std::vector<uint16_t> prefix_;
  std::vector<uint8_t> suffix_;
  std::array<uint8_t, longestString + 2> string_{};
};

Binary decodeCodeStream(std::span<const uint8_t> stream, unsigned widest, size_t expected) {
  CodeStreamReader reader(stream);
  LzwDecoder lzw(widest);
  RunLengthDecoder out(expected);
  while (!out.done()) {
    for (uint8_t s : lzw.decode(reader.next(lzw.width()))) {
      if (out.done()) raise(corruptStreamError);
      out.symbol(s);
    }
  }
  return out.result();
}

Binary expandCurrent(std::span<const uint8_t> c) {
  uint8_t method = c[1];
  size_t expected = readLittle32(c.data() + 2);
  if (expected < minimalCompressible) raise(corruptStreamError);
  auto payload = c.subspan(currentHeaderBytes);
  if (method == 0) {
    if (payload.size() < expected) raise(corruptStreamError);
    return Binary::copyOf(payload.first(expected));
  }
  if (!(method & 1)) raise(corruptStreamError);
  if ((method & exactly24Bit) && c.size() != minimalCompressible) raise(corruptStreamError);
  unsigned widest = ((method >> 1) & 0x3F) + minimalWidth;
  if (widest > maximalWidth) raise(corruptStreamError);
  return decodeCodeStream(payload, widest, expected);
}

Binary expandOlder(std::span<const uint8_t> c) {
  uint8_t method = c[1];
  size_t expected = size_t{c[2]} | size_t{c[3]} << 8;
  ptrdiff_t effective = static_cast<ptrdiff_t>(c.size());
  if (c.size() == minimalCompressible && !(method & exactly24Bit)) effective -= c.back();
  if (expected > olderMaximalLength || effective < static_cast<ptrdiff_t>(olderHeaderBytes)) raise(invalidHeaderError);
  auto payload = c.subspan(olderHeaderBytes, static_cast<size_t>(effective) - olderHeaderBytes);
  switch (method & 7) {
    case 0:
      if (payload.size() < expected) raise(corruptStreamError);
      return Binary::copyOf(payload.first(expected));
    case 1: {
      RunLengthDecoder out(expected);
      for (uint8_t s : payload) {
        if (out.done()) break;
        out.symbol(s);
      }
      if (!out.done()) raise(corruptStreamError);
      return out.result();
    }
    case 2: {
      unsigned widest = ((method >> 4) & 7) + minimalWidth;
      if (widest > maximalWidth) raise(unsupportedMethodError);
      return decodeCodeStream(payload, widest, expected);
    }
    default:
      raise(unsupportedMethodError);
  }
}

}  // namespace

Binary CompressBinary(std::span<const uint8_t> in) {
  if (in.size() < minimalCompressible) return Binary::copyOf(in);
  size_t limit = currentHeaderBytes + in.size();
  std::vector<uint8_t> out(currentHeaderBytes, 0);
  out.reserve(limit);
  BitWriter bits(out, limit);
  CodeStreamWriter stream(bits);
  LzwEncoder lzw(stream);
  // Once the output passes the stored form's size the input is stored.
  runLengthEncode(
      in, [&](uint8_t s) { lzw.symbol(s); }, [&] { return !bits.overflowed(); });
  if (bits.overflowed()) return storedForm(in);
  lzw.finish();
  stream.finish();
  if (bits.overflowed()) return storedForm(in);

  uint8_t method = static_cast<uint8_t>(((lzw.widest() - minimalWidth) << 1) | 1);
  if (out.size() < minimalCompressible) out.resize(minimalCompressible, 0);
  if (out.size() == minimalCompressible) method |= exactly24Bit;
  out[0] = currentMark;
  out[1] = method;
  uint32_t n = static_cast<uint32_t>(in.size());
  for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<uint8_t>(n >> (8 * i));
  return Binary::copyOf(out);
}

Binary ExpandBinary(std::span<const uint8_t> c) {
  if (c.size() < minimalCompressible) return Binary::copyOf(c);
  if (c[0] == currentMark) return expandCurrent(c);
  if (c[0] == 0) return expandOlder(c);
  raise(invalidHeaderError);
}

Binary ExpandBinaryNonAtomic(std::span<const uint8_t> c) { return ExpandBinary(c); }

Binary expandCurrentFormat(std::span<const uint8_t> c) {
  if (c.size() < minimalCompressible) return Binary::copyOf(c);
  if (c[0] != currentMark) raise(unsupportedMethodError);
  return expandCurrent(c);
}

}  // namespace ZRK::RunTime
