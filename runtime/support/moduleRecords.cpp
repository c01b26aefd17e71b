#include "runtime/support/moduleRecords.h"

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/rootRanges.h"

namespace ZRK::RunTime {
namespace {

const void* const noClass = reinterpret_cast<const void*>(static_cast<uintptr_t>(-1));

struct ModuleList {
  moduleRecord* head;
  moduleRecord* tail;
};
ZRK_GC_ROOT ModuleList modules{nullptr, nullptr};

moduleRecord* appendRecord(const void* moduleHandle, bool dynamic) {
  auto* record = static_cast<moduleRecord*>(
      ZRK::Kernel::AllocHeapWithContext(sizeof(moduleRecord), ZRK::Kernel::context::kernelModule, 0));
  *record = moduleRecord{nullptr, modules.tail, moduleHandle, noClass, static_cast<uint8_t>(dynamic), nullptr, nullptr};
  (modules.tail ? modules.tail->next : modules.head) = record;
  modules.tail = record;
  return record;
}

void unlink(moduleRecord* record) {
  (record->previous ? record->previous->next : modules.head) = record->next;
  (record->next ? record->next->previous : modules.tail) = record->previous;
  record->next = record->previous = nullptr;
}

}  // namespace

moduleRecord* firstModuleRecord() { return modules.head; }

moduleRecord* recordModuleDictionary(const void* moduleHandle, bool dynamic, const dicofdic* dictionary) {
  moduleRecord* current = nullptr;
  for (const dicofdic* pair = dictionary; pair->kind >= 1 && pair->kind <= 4; ++pair) {
    if (pair->address == nullptr) continue;
    if (pair->kind == 1 && current == nullptr) current = appendRecord(moduleHandle, dynamic);
    if (pair->kind == dictionaryOfTypeDescriptors && current != nullptr) current->typeDescriptors = pair;
    if (pair->kind == dictionaryOfTypeLibraries && current != nullptr) current->typeLibraries = pair;
  }
  return current;
}

void unloadModuleRecord(const void* moduleHandle) {
  for (moduleRecord* record = modules.head; record; record = record->next) {
    if (record->moduleHandle != moduleHandle) continue;
    if (record->dynamic) unlink(record);
    return;
  }
}

}  // namespace ZRK::RunTime
