#include "runtime/support/descriptors/scopeDescriptor.h"

#include "runtime/support/descriptors/descriptorClasses.h"

namespace ZRK::RunTime {

std::u16string_view scopeDescriptor::nameBeforeParameters() const {
  const char16_t* name = nameField();
  std::u16string_view text = name ? std::u16string_view(name) : std::u16string_view();
  if (auto brace = text.rfind(u'{'); brace != std::u16string_view::npos) text = text.substr(0, brace);
  return text;
}

namespace descriptors {
namespace {

const char16_t* ZRK_STDCALL scopeName(const scopeDescriptor* self) { return self->nameField(); }
uint32_t ZRK_STDCALL typeParameterCount(const scopeDescriptor* self) {
  return readHalf(self, scopeFields::parameterCount);
}
// A class that constructs objects is an object provider whatever its
// interface flag says.
uint32_t ZRK_STDCALL scopeKind(const scopeDescriptor* self) {
  if (self->constructionType() != nullptr) return static_cast<uint32_t>(ScopeKind::objectProviderScope);
  if (self->interfaceFlag() != 0) return static_cast<uint32_t>(ScopeKind::interfaceScope);
  return static_cast<uint32_t>(ScopeKind::moduleScope);
}

}  // namespace

constinit const ScopeDescriptorMethods scopeDescriptorMethods{scopeName, typeParameterCount, scopeKind};

}  // namespace descriptors
}  // namespace ZRK::RunTime
