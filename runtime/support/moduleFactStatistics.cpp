#include "runtime/support/moduleFactStatistics.h"

#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/scopeDescriptor.h"
#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/moduleRecords.h"

namespace ZRK::RunTime {
namespace {

using namespace descriptors;
using ZRK::Kernel::ListCell;

// Appends cells at the end, so lists keep the order of their sources.
class ListBuilder {
 public:
  void append(const void* element) {
    ListCell* cell = ZRK::Kernel::MEM_alloc_listElementWithContextP();
    *cell = ListCell{const_cast<void*>(element), ZRK::Kernel::emptyList};
    *end_ = cell;
    end_ = &cell->tail;
  }
  const ListCell* list() const { return head_; }

 private:
  ListCell* head_ = ZRK::Kernel::emptyList;
  ListCell** end_ = &head_;
};

template <typename Block>
Block* newBlock(Block contents) {
  auto* block = static_cast<Block*>(
      ZRK::Kernel::AllocHeapWithContext(sizeof(Block), ZRK::Kernel::context::runTimeInternals, 0));
  *block = contents;
  return block;
}

// Items of a fact chain {first, last}, each {stored value, next}. A chain
// that runs into itself is corrupt: counting it would never end.
uintptr_t chainLength(const void* const* chain) {
  struct Item {
    const void* value;
    const Item* next;
  };
  uintptr_t count = 0;
  const auto* slow = static_cast<const Item*>(chain[0]);
  for (const Item* item = slow; item; item = item->next) {
    if (++count % 2 == 0) slow = slow->next;
    if (item->next && item->next == slow) ZRK::Kernel::InternalError(u"buildModuleListP: cyclic fact chain");
  }
  return count;
}

uintptr_t valueCount(const factFunctorDescriptor* fact) {
  const auto* storage = reinterpret_cast<const void* const*>(fact->storage());
  auto word = [&] { return reinterpret_cast<uintptr_t>(storage[0]); };
  switch (static_cast<FactRepresentation>(fact->representation())) {
    case FactRepresentation::representFactAs_data: return 1;
    case FactRepresentation::representFactAs_erroneous: return word() != erroneousFactValue ? 1 : 0;
    case FactRepresentation::representFactAs_determ: return word() != 0 ? 1 : 0;
    case FactRepresentation::representFactAs_nondeterm: return chainLength(storage);
  }
  return 0;
}

const database_tt* databaseOf(const typeDescriptor* database) {
  ListBuilder facts;
  for (uint32_t i = 0, n = database->functorCount(); i < n; ++i) {
    const auto* fact = static_cast<const factFunctorDescriptor*>(database->functorAt(i));
    facts.append(newBlock(fact_tt{fact->functorName(), fact->representation(), valueCount(fact)}));
  }
  const scopeDescriptor* scope = database->scopeField();
  return newBlock(database_tt{scope ? scope->nameField() : nullptr, database->nameField(), facts.list()});
}

const module_tt* moduleOf(const moduleRecord& record) {
  ListBuilder databases;
  if (record.typeDescriptors)
    forEachTableEntry(record.typeDescriptors->address, [&](uintptr_t entry) {
      const auto* descriptor = reinterpret_cast<const typeDescriptor*>(entry);
      if (descriptor->kindField() == static_cast<uint32_t>(TypeKind::classFactsDatabaseType))
        databases.append(databaseOf(descriptor));
    });
  return newBlock(module_tt{record.moduleHandle, databases.list()});
}

}  // namespace

const ListCell* buildModuleListP() {
  ListBuilder modules;
  for (const moduleRecord* record = firstModuleRecord(); record; record = record->next)
    modules.append(moduleOf(*record));
  return modules.list();
}

}  // namespace ZRK::RunTime
