// Symbols: texts interned in the kernel's symbol table. Two symbols are equal
// exactly when they are the same interned text, so they compare and hash by
// address.
//
// The kernel keeps every symbol for the rest of the process: its table never
// drops an entry and is reached from the kernel's own collector root. So a
// symbol, and a view of its text, may be held anywhere, also in malloc'd
// trees and containers the collector does not scan.
//
// Interning a new text allocates on the collected heap: the interning thread
// must be known to the collector (the main thread is; any other calls
// ZRK::Kernel::ThreadAttachCurrent first).
#pragma once

#include <functional>
#include <string_view>

#include "runtime/kernel/symbolTable.h"

namespace zrk {

class Symbol {
 public:
  constexpr Symbol() = default;
  std::u16string_view text() const { return text_ ? std::u16string_view(text_) : std::u16string_view{}; }
  bool isNull() const { return text_ == nullptr; }
  const void* identity() const { return text_; }
  friend bool operator==(Symbol a, Symbol b) { return a.text_ == b.text_; }

 private:
  friend Symbol intern(std::u16string_view);
  explicit Symbol(const char16_t* text) : text_(text) {}
  const char16_t* text_ = nullptr;  // the kernel's symbol: its text, terminated by a zero
};

// The symbol of text; the same text always gives the same symbol. A text
// holds no zero character (names never do): the symbol's text would end
// there. Thread-safe.
inline Symbol intern(std::u16string_view text) {
  return Symbol(ZRK::RunTime::InsertSymbolWithLength(text.empty() ? u"" : text.data(), text.size()));
}

}  // namespace zrk

template <>
struct std::hash<zrk::Symbol> {
  std::size_t operator()(zrk::Symbol s) const noexcept { return std::hash<const void*>()(s.identity()); }
};
