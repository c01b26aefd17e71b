#include "runtime/kernel/x86/varargsText.h"

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/kernel/runTimeError.h"

namespace ZRK::Kernel {

namespace {

constexpr size_t maximalArguments = 10;

std::vector<zrk::FormatArg> collect(std::u16string_view text, va_list args) {
  std::vector<zrk::FormatArg> out;
  for (size_t i = 0; i < text.size() && out.size() < maximalArguments; ++i) {
    if (text[i] != u'%') continue;
    ++i;
    bool wide64 = false;
    while (i < text.size() && out.size() < maximalArguments) {
      char16_t c = text[i];
      if (c == u'*') {
        out.emplace_back(va_arg(args, int));
      } else if (c == u'I' && text.substr(i, 3) == u"I64") {
        wide64 = true;
        i += 2;
      } else if (c == u'%') {
        break;
      } else if (c == u'd' || c == u'i') {
        out.emplace_back(wide64 ? va_arg(args, int64_t) : int64_t{va_arg(args, int)});
        break;
      } else if (c == u'u' || c == u'x' || c == u'X' || c == u'o') {
        out.emplace_back(wide64 ? va_arg(args, uint64_t) : uint64_t{va_arg(args, unsigned)});
        break;
      } else if (c == u'c' || c == u'C') {
        out.emplace_back(static_cast<char16_t>(va_arg(args, int)));
        break;
      } else if (c == u'e' || c == u'E' || c == u'f' || c == u'g' || c == u'G' || c == u'a') {
        out.emplace_back(va_arg(args, double));
        break;
      } else if (c == u's') {
        out.emplace_back(va_arg(args, const char16_t*));
        break;
      } else if (c == u'S') {
        out.emplace_back(va_arg(args, const char*));
        break;
      } else if (c == u'p' || c == u'n') {
        out.emplace_back(va_arg(args, const void*));
        break;
      }
      ++i;
    }
  }
  return out;
}

}  // namespace

std::u16string describeWithVarargs(ModuleHandle module, unsigned code, va_list args) {
  auto text = module ? module->find(code) : std::nullopt;
  if (!text) return errorDescription(module, code, {});
  std::vector<zrk::FormatArg> a = collect(*text, args);
  a.resize(maximalArguments, zrk::FormatArg(0u));
  return errorDescription(module, code, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]});
}

}  // namespace ZRK::Kernel
