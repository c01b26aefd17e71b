#include "runtime/support/moduleRecords.h"

#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/systemHelpers.h"

namespace ZRK::RunTime {
namespace {

using descriptors::ScopeKind;

struct ModuleList {
  moduleRecord* head;
  moduleRecord* tail;
};
ZRK_GC_ROOT ModuleList modules{nullptr, nullptr};

void unlink(moduleRecord* record) {
  (record->previous ? record->previous->next : modules.head) = record->next;
  (record->next ? record->next->previous : modules.tail) = record->previous;
  record->next = record->previous = nullptr;
}

void setCanonical(const scopeDescriptor* scope, const scopeDescriptor* value) {
  auto* record = const_cast<scopeDescriptor*>(scope);
  int protection = ZRK::Kernel::OSProtectWrite(record, descriptors::scopeFields::classEnd);
  descriptors::writeField(record, descriptors::scopeFields::canonical, value);
  ZRK::Kernel::OSProtectRestore(record, descriptors::scopeFields::classEnd, protection);
}

// Re-points every descriptor of the listed records whose canonical
// descriptor is the given one to the first of them.
void replaceCanonical(const scopeDescriptor* leaving) {
  const scopeDescriptor* replacement = nullptr;
  for (moduleRecord* record = modules.head; record; record = record->next)
    forEachClass(*record, [&](const scopeDescriptor* s) {
      if (s->canonical() != leaving) return;
      if (replacement == nullptr) replacement = s;
      setCanonical(s, replacement);
    });
}

}  // namespace

moduleRecord* firstModuleRecord() { return modules.head; }

moduleRecord* appendModuleRecord(const void* moduleHandle, bool dynamic) {
  auto* record = static_cast<moduleRecord*>(
      ZRK::Kernel::AllocHeapWithContext(sizeof(moduleRecord), ZRK::Kernel::context::kernelModule, 0));
  *record = moduleRecord{nullptr, modules.tail, moduleHandle, noClass, static_cast<uint8_t>(dynamic), nullptr, nullptr};
  (modules.tail ? modules.tail->next : modules.head) = record;
  modules.tail = record;
  return record;
}

moduleRecord* findModuleRecord(const void* moduleHandle) {
  for (moduleRecord* record = modules.head; record; record = record->next)
    if (record->moduleHandle == moduleHandle) return record;
  return nullptr;
}

bool unloadModuleRecord(const void* moduleHandle) {
  moduleRecord* record = findModuleRecord(moduleHandle);
  if (record == nullptr) return false;
  if (!record->dynamic) return true;
  unlink(record);
  forEachClass(*record, [](const scopeDescriptor* s) {
    if (s->canonical() == s) replaceCanonical(s);
  });
  record->classListHead = noClass;
  return true;
}

const scopeDescriptor* registeredInterface(const char16_t* name) {
  const std::u16string_view wanted(name);
  for (moduleRecord* record = modules.head; record; record = record->next)
    for (const scopeDescriptor* s = record->classListHead; s != noClass; s = nextInClassList(s)) {
      if (s->scopeKind() != ScopeKind::interfaceScope) continue;
      const char16_t* other = s->scopeName();
      if (other && wanted == other) return s;
    }
  return nullptr;
}

}  // namespace ZRK::RunTime
