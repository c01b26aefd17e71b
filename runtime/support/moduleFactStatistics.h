// A snapshot of the class facts of every registered module, for the
// development environment.
#pragma once

#include <cstdint>

#include "runtime/kernel/collectedHeap.h"

namespace ZRK::RunTime {

// One fact: its name, its representation kind and how many values it holds
// (data facts 1; erroneous and determ facts 1 or 0; nondeterm facts the
// length of their chain; other kinds 0).
struct fact_tt {
  const char16_t* name;
  uintptr_t representation;
  uintptr_t count;
};

// One class fact database: the declaring scope's name, the database
// domain's name and a list of fact_tt pointers in table order.
struct database_tt {
  const char16_t* scopeName;
  const char16_t* domainName;
  const ZRK::Kernel::ListCell* facts;
};

// One module: its handle and a list of database_tt pointers, one per type
// descriptor of kind 17 in its type-descriptor table, in table order.
struct module_tt {
  const void* moduleHandle;
  const ZRK::Kernel::ListCell* databases;
};

// A list of module_tt pointers, one per module record in registration
// order. Every block is new on the collected heap (memory-profile context
// 9), every cell comes from the kernel's list-cell allocation; names point
// into the modules' images. A cyclic fact chain raises an internal error
// instead of being counted.
const ZRK::Kernel::ListCell* ZRK_STDCALL buildModuleListP();

}  // namespace ZRK::RunTime
