#include "runtime/support/descriptors/typeNames.h"

#include <algorithm>
#include <string_view>

#include "foundation/format.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime::descriptors {
namespace {

constexpr unsigned unsupportedTypeDescriptorError = 339;

const char16_t* heapText(std::initializer_list<std::u16string_view> parts) {
  size_t length = 0;
  for (auto part : parts) length += part.size();
  char16_t* text = ZRK::Kernel::AllocHeapStringWithContext(length, ZRK::Kernel::context::errorManagement);
  char16_t* out = text;
  for (auto part : parts) out = std::copy(part.begin(), part.end(), out);
  return text;
}

std::u16string_view textOrEmpty(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

}  // namespace

const char16_t* typeKindName(uint32_t kind) {
  if (auto answers = answersOf(kind); answers && answers->name) return answers->name;
  return heapText({zrk::format(u"0x%x", kind)});
}

QualifiedNameParts qualifiedNameParts(const TypeDescriptorView& descriptor) {
  std::u16string_view scope = textOrEmpty(scopeName(descriptor.ownerScope()));
  if (auto brace = scope.rfind(u'{'); brace != std::u16string_view::npos) scope = scope.substr(0, brace);
  if (!scope.empty() && (scope.front() == u'_' || scope.front() == u'@')) scope = {};
  return {scope, textOrEmpty(descriptor.name())};
}

const char16_t* qualifiedTypeName(const TypeDescriptorView& descriptor) {
  auto [scope, name] = qualifiedNameParts(descriptor);
  if (scope.empty()) return heapText({name});
  return heapText({scope, u"::", name});
}

void unsupportedTypeDescriptor(uint32_t kind) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), unsupportedTypeDescriptorError, {typeKindName(kind)});
}

}  // namespace ZRK::RunTime::descriptors
