#include "runtime/support/descriptors/typeNames.h"

#include <algorithm>
#include <array>

#include "foundation/format.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/scopeDescriptor.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime::descriptors {
namespace {

constexpr unsigned unsupportedTypeDescriptorError = 339;

// Kinds 12 and 23 have no name of their own in the run time's messages.
constexpr std::array<const char16_t*, typeKindCount> kindNames{
    u"stringType",          u"symbolType",         u"string8Type",           u"characterType",
    u"binaryType",          u"pointerType",        u"signedIntegralType",    u"unsignedIntegralType",
    u"floatType",           u"handleType",         u"anyType",               nullptr,
    u"compoundType",        u"functorlessType",    u"alignedFunctorlessType", u"enumericType",
    u"classFactsDatabaseType", u"objectFactsDatabaseType", u"zarnikArrowType", u"othersArrowType",
    u"interfaceType",       u"factDbType",         nullptr,                  u"functorlessUnionType",
};

std::u16string_view textOrEmpty(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

bool isPseudoScope(std::u16string_view name) { return !name.empty() && (name.front() == u'_' || name.front() == u'@'); }

}  // namespace

const char16_t* heapText(std::initializer_list<std::u16string_view> parts) {
  size_t length = 0;
  for (auto part : parts) length += part.size();
  char16_t* text = ZRK::Kernel::AllocHeapStringWithContext(length, ZRK::Kernel::context::errorManagement);
  char16_t* out = text;
  for (auto part : parts) out = std::copy(part.begin(), part.end(), out);
  return text;
}

const char16_t* typeKindName(uint32_t kind) {
  if (kind >= 1 && kind <= typeKindCount && kindNames[kind - 1]) return kindNames[kind - 1];
  return heapText({zrk::format(u"0x%x", kind)});
}

QualifiedNameParts qualifiedNameParts(const typeDescriptor* descriptor) {
  const scopeDescriptor* scope = descriptor->scopeField();
  std::u16string_view scopeName = scope ? scope->nameBeforeParameters() : std::u16string_view();
  if (isPseudoScope(scopeName)) scopeName = {};
  return {scopeName, textOrEmpty(descriptor->nameField())};
}

const char16_t* qualifiedTypeName(const typeDescriptor* descriptor) {
  auto [scope, name] = qualifiedNameParts(descriptor);
  if (scope.empty()) return heapText({name});
  return heapText({scope, u"::", name});
}

const char16_t* scopeNameForMessages(const scopeDescriptor* scope) {
  std::u16string_view name = scope->nameBeforeParameters();
  return heapText({isPseudoScope(name) ? std::u16string_view(u"::") : name});
}

void unsupportedTypeDescriptor(uint32_t kind) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), unsupportedTypeDescriptorError, {typeKindName(kind)});
}

}  // namespace ZRK::RunTime::descriptors
