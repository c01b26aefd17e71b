#include "platform/charClass.h"

#include <algorithm>
#include <array>

namespace zrk::platform {
namespace {

struct CharClassRun {
  char16_t first;
  uint16_t bits;
};
struct CasePair {
  char16_t from;
  char16_t to;
};

#include "platform/charTables.inc"

// ASCII and Latin-1 are by far the most frequent: answer them from flat
// arrays made once from the same tables.
struct Latin1Cache {
  std::array<uint16_t, 256> type{};
  std::array<char16_t, 256> lower{};
  std::array<char16_t, 256> upper{};
};

uint16_t lookupType(char16_t c) {
  auto it = std::upper_bound(std::begin(charClassRuns), std::end(charClassRuns), c,
                             [](char16_t v, const CharClassRun& run) { return v < run.first; });
  return it == std::begin(charClassRuns) ? 0 : std::prev(it)->bits;
}

char16_t lookupPair(const CasePair* begin, const CasePair* end, char16_t c) {
  auto it = std::lower_bound(begin, end, c, [](const CasePair& p, char16_t v) { return p.from < v; });
  return it != end && it->from == c ? it->to : c;
}

const Latin1Cache& latin1() {
  static const Latin1Cache cache = [] {
    Latin1Cache made;
    for (unsigned c = 0; c < 256; ++c) {
      made.type[c] = lookupType(c);
      made.lower[c] = lookupPair(std::begin(lowerPairs), std::end(lowerPairs), c);
      made.upper[c] = lookupPair(std::begin(upperPairs), std::end(upperPairs), c);
    }
    return made;
  }();
  return cache;
}

}  // namespace

uint16_t charType(char16_t c) { return c < 256 ? latin1().type[c] : lookupType(c); }

char16_t toLower(char16_t c) {
  return c < 256 ? latin1().lower[c] : lookupPair(std::begin(lowerPairs), std::end(lowerPairs), c);
}

char16_t toUpper(char16_t c) {
  return c < 256 ? latin1().upper[c] : lookupPair(std::begin(upperPairs), std::end(upperPairs), c);
}

std::u16string toLower(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = toLower(c);
  return out;
}

std::u16string toUpper(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = toUpper(c);
  return out;
}

int compareNoCase(std::u16string_view a, std::u16string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = toLower(a[i]), y = toLower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace zrk::platform
