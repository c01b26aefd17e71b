// The few type libraries C++ tools read plain values with (unsigned of 4
// and 8 bytes, integer, the language's boolean) and the readers over them.
// The libraries are made on first use on a descriptor image the object
// owns and kept as long as it lives: a run or a context that reads many
// values holds one and makes them once. Not shared between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

namespace ZRK::RunTime::builder {

class ScalarTypes {
 public:
  ScalarTypes();
  ~ScalarTypes();
  ScalarTypes(const ScalarTypes&) = delete;
  ScalarTypes& operator=(const ScalarTypes&) = delete;

  // integer and unsigned of 1, 2, 4 or 8 bytes, and `core`'s boolean
  // (false and true, whose values are 1 and 2).
  const typeLibrary* integerLibrary(uint32_t size);
  const typeLibrary* unsignedLibrary(uint32_t size);
  // real32 (4) or real (8).
  const typeLibrary* realLibrary(uint32_t size);
  const typeLibrary* booleanLibrary();

  // The run time's term readers on these types: white space around the
  // term, an optional sign, decimal, "0x" hexadecimal or "0o" octal digits,
  // range-checked; boolean names in any letter case, optionally followed by
  // "()". Each fails, never raises, on a text that is no such term.
  std::optional<uint32_t> tryUnsigned(std::u16string_view text);
  std::optional<int32_t> tryInteger(std::u16string_view text);
  std::optional<uint64_t> tryUnsigned64(std::u16string_view text);
  std::optional<bool> tryBoolean(std::u16string_view text);

 private:
  DescriptorBuilder& builder();

  std::unique_ptr<DescriptorBuilder> builder_;
  const typeLibrary* boolean_ = nullptr;
};

}  // namespace ZRK::RunTime::builder
