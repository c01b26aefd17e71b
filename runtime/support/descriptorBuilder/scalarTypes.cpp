#include "runtime/support/descriptorBuilder/scalarTypes.h"

#include <cstring>

#include "runtime/support/languageBoolean.h"
#include "runtime/support/text/string2Term.h"

namespace ZRK::RunTime::builder {

ScalarTypes::ScalarTypes() = default;
ScalarTypes::~ScalarTypes() = default;

DescriptorBuilder& ScalarTypes::builder() {
  if (!builder_) builder_ = std::make_unique<DescriptorBuilder>();
  return *builder_;
}

const typeLibrary* ScalarTypes::integerLibrary(uint32_t size) { return builder().integerLibrary(size); }
const typeLibrary* ScalarTypes::unsignedLibrary(uint32_t size) { return builder().unsignedLibrary(size); }
const typeLibrary* ScalarTypes::realLibrary(uint32_t size) { return builder().realLibrary(size); }

const typeLibrary* ScalarTypes::booleanLibrary() {
  if (boolean_ == nullptr) {
    DescriptorBuilder& types = builder();
    boolean_ = types.library(types.enumerationType(u"boolean", types.scope(u"core"), {u"false", u"true"}));
  }
  return boolean_;
}

std::optional<uint32_t> ScalarTypes::tryUnsigned(std::u16string_view text) {
  auto term = tryTermFromString(unsignedLibrary(4), text);
  if (!term) return std::nullopt;
  return static_cast<uint32_t>(*term);
}

std::optional<int32_t> ScalarTypes::tryInteger(std::u16string_view text) {
  auto term = tryTermFromString(integerLibrary(4), text);
  if (!term) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(*term));
}

std::optional<uint64_t> ScalarTypes::tryUnsigned64(std::u16string_view text) {
  // An 8-byte number's term is the address of its value.
  auto term = tryTermFromString(unsignedLibrary(8), text);
  if (!term) return std::nullopt;
  uint64_t value;
  std::memcpy(&value, reinterpret_cast<const void*>(*term), sizeof value);
  return value;
}

std::optional<bool> ScalarTypes::tryBoolean(std::u16string_view text) {
  auto term = tryTermFromString(booleanLibrary(), text);
  if (!term) return std::nullopt;
  return *term == languageTrue;
}

}  // namespace ZRK::RunTime::builder
