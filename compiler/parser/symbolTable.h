// Symbols: interned UTF-16 texts. Two symbols are equal exactly when they
// are the same interned object, so they compare by address.
//
// This interner lives for the run and stands in for the kernel's symbol
// table until the parser and the compiler switch to it; only intern() and
// the Symbol value type are used by others.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zrk {

class Symbol {
 public:
  constexpr Symbol() = default;
  std::u16string_view text() const { return text_ ? std::u16string_view(*text_) : std::u16string_view{}; }
  bool isNull() const { return text_ == nullptr; }
  const void* identity() const { return text_; }
  friend bool operator==(Symbol a, Symbol b) { return a.text_ == b.text_; }

 private:
  friend Symbol intern(std::u16string_view);
  explicit Symbol(const std::u16string* text) : text_(text) {}
  const std::u16string* text_ = nullptr;
};

// The symbol of text; the same text always gives the same symbol. Thread-safe.
Symbol intern(std::u16string_view text);

}  // namespace zrk

template <>
struct std::hash<zrk::Symbol> {
  std::size_t operator()(zrk::Symbol s) const noexcept { return std::hash<const void*>()(s.identity()); }
};
