#include "compiler/compiler/stringHash.h"

namespace zrk::compiler {

uint32_t hashValueString(std::u16string_view text) {
  uint32_t h = 0x9E3779B9u;
  size_t n = text.size();
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    h += text[i];
    h ^= ((h << 5) ^ uint32_t(text[i + 1])) << 11;
    h += h >> 11;
  }
  if (n % 2 == 1) {
    h += text[n - 1];
    h ^= h << 11;
    h += h >> 17;
  }
  h ^= h << 3;
  h += h >> 5;
  h ^= h << 2;
  h += h >> 15;
  h ^= h << 10;
  return h == 0 ? 0x80000000u : h;
}

}  // namespace zrk::compiler
