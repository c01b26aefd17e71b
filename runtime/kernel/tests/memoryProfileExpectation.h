// Memory-profile files for tests: the words a file holds, and the words it
// should hold, built record by record from the record layouts.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/path.h"
#include "runtime/kernel/memoryProfile.h"

namespace ZRK::Kernel::testing {

using Words = std::vector<uint32_t>;

// The expected file, built word by word from the record layouts.
struct ExpectedFile {
  Words words;
  void record(uint32_t type, Words body) {
    words.push_back(type << 16 | static_cast<uint32_t>(body.size()));
    words.insert(words.end(), body.begin(), body.end());
  }
  static void text(Words& body, std::u16string_view value) {
    // UTF-16 with its terminator, zero-padded to a word.
    std::u16string units(value);
    units.push_back(0);
    if (units.size() % 2) units.push_back(0);
    for (size_t i = 0; i < units.size(); i += 2) body.push_back(units[i] | uint32_t(units[i + 1]) << 16);
  }
  void opening() {
    record(0xFF, {7});
    for (auto kind : {5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 20, 50, 51, 52, 55, 56, 59, 60, 62}) {
      Words body{uint32_t(kind)};
      for (const auto& c : predefinedContexts())
        if (c.kind == unsigned(kind)) text(body, c.name);
      record(4, body);
    }
  }
  // A bookmark of one character, as profileBetweenMarks writes them.
  void mark(char16_t c) { record(3, {c}); }
};

inline Words readWords(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  Words words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

// Profiles body into file between the bookmarks "<" and ">" and answers
// the file's words.
template <typename Body>
Words profileBetweenMarks(const std::string& file, Body body) {
  memProf_Open(zrk::path::fromHostPath(file).c_str());
  memProf_WriteBookMark(u"<");
  body();
  memProf_WriteBookMark(u">");
  memProf_Close();
  return readWords(file);
}

// Addresses are written as their low 32 bits.
inline uint32_t address32(const void* block) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block)); }

// The allocation record of a block: its address with the kind bit, the size
// rounded up to 8, then the context entries.
inline Words allocationRecord(const void* block, uint32_t kindBit, size_t size, Words context) {
  Words body{address32(block) | kindBit,
             static_cast<uint32_t>((size + 7) & ~size_t(7))};
  body.insert(body.end(), context.begin(), context.end());
  return body;
}

}  // namespace ZRK::Kernel::testing
