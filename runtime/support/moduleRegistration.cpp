#include "runtime/support/moduleRegistration.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/memoryMap.h"
#include "platform/process.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/moduleStartUp.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/kernel/traceLog.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/objects/objectAllocation.h"
#include "runtime/support/objects/objectLayout.h"

namespace ZRK::RunTime {

namespace {

using namespace descriptors;
using ZRK::Kernel::IPredefinedContextsBuilder;

constexpr unsigned startUpTraceLevel = 5;

// What RunUnitInitialization remembers for the next registration, and the
// record that registration made (in the root section: it is collected).
struct PendingRegistration {
  const void* module;
  const dicofdic* dictionary;
  moduleRecord* current;
  bool contextsBuilderInstalled;
};
ZRK_GC_ROOT PendingRegistration pending{nullptr, nullptr, nullptr, false};

// Changes of words in a module's image: pages the registration finds
// writable are written directly, others are made writable for the moment
// of the change. The mappings are asked once per registration.
class ImageWriter {
 public:
  ImageWriter() : map_(zrk::platform::MemoryMap::current()) {}

  template <typename Change>
  void change(void* at, size_t bytes, Change change) {
    if (map_.isWritable(reinterpret_cast<uintptr_t>(at), bytes)) {
      change();
      return;
    }
    int protection = ZRK::Kernel::OSProtectWrite(at, bytes);
    change();
    ZRK::Kernel::OSProtectRestore(at, bytes, protection);
  }

 private:
  zrk::platform::MemoryMap map_;
};

// Word 0 of a record: the method table reached through the import slot
// it holds, unless it is one already.
Word boundMethodTable(const void* record, bool (*isMethodTable)(const void*)) {
  Word word = readWord(record, 0);
  if (isMethodTable(reinterpret_cast<const void*>(word))) return word;
  const Word variable = *reinterpret_cast<const Word*>(word);
  return *reinterpret_cast<const Word*>(variable);
}

void bindWord0(ImageWriter& writer, const void* record, bool (*isMethodTable)(const void*)) {
  Word table = boundMethodTable(record, isMethodTable);
  if (table == readWord(record, 0)) return;
  auto* target = const_cast<void*>(record);
  writer.change(target, wordSize, [&] { writeField(target, 0, table); });
}

class Registration {
 public:
  Registration(const void* module, bool dynamic) : module_(module), dynamic_(dynamic) {}

  moduleRecord* run(const dicofdic* dictionary) {
    for (const dicofdic* pair = dictionary; pair->kind >= dictionaryOfClasses && pair->kind <= dictionaryOfTypeLibraries;
         ++pair) {
      if (pair->address == nullptr) continue;
      switch (pair->kind) {
        case dictionaryOfClasses: classes(pair->address); break;
        case dictionaryOfSymbols: symbols(pair->address); break;
        case dictionaryOfTypeDescriptors: typeDescriptors(pair); break;
        default: typeLibraries(pair); break;
      }
    }
    if (current_ != nullptr) {
      forEachClass(*current_, [](const scopeDescriptor* s) {
        if (s->scopeKind() == ScopeKind::objectProviderScope) computeObjectLayout(s);
      });
      forEachClass(*current_, [](const scopeDescriptor* s) {
        if (Word routine = readWord(s, scopeFields::classRoutine)) reinterpret_cast<void (*)()>(routine)();
      });
    }
    return current_;
  }

 private:
  void classes(const uintptr_t* table) {
    if (current_ == nullptr) current_ = appendModuleRecord(module_, dynamic_);
    forEachTableEntry(table, [&](uintptr_t entry) {
      auto* scope = reinterpret_cast<scopeDescriptor*>(entry);
      if (readWord(scope, scopeFields::next) != 0) return;
      writer_.change(scope, scopeFields::classEnd, [&] {
        writeField(scope, 0, boundMethodTable(scope, isScopeMethodTable));
        const char16_t* name = scope->scopeName();
        const scopeDescriptor* canonical = name ? registeredInterface(name) : nullptr;
        writeField(scope, scopeFields::canonical, canonical ? canonical : scope);
        writeField(scope, scopeFields::next, current_->classListHead);
        current_->classListHead = scope;
      });
    });
  }

  void symbols(const uintptr_t* table) {
    size_t words = 1;
    while (table[words] != tableEnd) ++words;
    auto* writable = const_cast<uintptr_t*>(table);
    writer_.change(writable, words * wordSize, [&] {
      for (size_t i = 1; i < words; ++i)
        if (writable[i] != 0)
          writable[i] = reinterpret_cast<uintptr_t>(insertSymbol(reinterpret_cast<const char16_t*>(writable[i]), dynamic_));
    });
  }

  void typeDescriptors(const dicofdic* pair) {
    if (current_ != nullptr) current_->typeDescriptors = pair;
    forEachTableEntry(pair->address, [&](uintptr_t entry) {
      const auto* type = reinterpret_cast<const typeDescriptor*>(entry);
      bindWord0(writer_, type, isDescriptorMethodTable);
      for (uint32_t i = 0, n = type->ownFunctorCount(); i < n; ++i)
        if (const functorDescriptor* functor = type->functorAt(i)) bindWord0(writer_, functor, isDescriptorMethodTable);
    });
  }

  void typeLibraries(const dicofdic* pair) {
    if (current_ != nullptr) current_->typeLibraries = pair;
    forEachTableEntry(pair->address, [&](uintptr_t entry) {
      bindWord0(writer_, reinterpret_cast<const void*>(entry), isTypeLibraryMethodTable);
    });
  }

  const void* module_;
  bool dynamic_;
  moduleRecord* current_ = nullptr;
  ImageWriter writer_;
};

// The module's file name without its directory; empty when it cannot be
// read.
std::u16string moduleName(const void* module) {
  std::u16string name = module ? zrk::platform::moduleFileName(module).value_or(u"")
                               : zrk::platform::executableFileName();
  if (size_t slash = name.find_last_of(u"\\/"); slash != std::u16string::npos) name.erase(0, slash + 1);
  return name;
}

void defineContexts(const moduleRecord& record, IPredefinedContextsBuilder* builder) {
  const std::u16string name = moduleName(record.moduleHandle);
  forEachClass(record, [&](const scopeDescriptor* s) { registerObjectClass(s, name.c_str(), builder); });
  if (record.typeDescriptors == nullptr) return;
  forEachTableEntry(record.typeDescriptors->address, [&](uintptr_t entry) {
    const auto* type = reinterpret_cast<const typeDescriptor*>(entry);
    type->methods()->registerDomain(type, name.c_str(), builder);
  });
}

void ZRK_STDCALL defineRegisteredModule(IPredefinedContextsBuilder* builder) {
  if (pending.current) defineContexts(*pending.current, builder);
}

void registerPending() {
  pending.current = nullptr;
  pending.current = recordModuleDictionary(pending.module, ZRK::Kernel::LastKernelUnitIsDynamic(), pending.dictionary);
}

}  // namespace

void defineModuleContexts(IPredefinedContextsBuilder* builder) {
  for (const moduleRecord* record = firstModuleRecord(); record; record = record->next) defineContexts(*record, builder);
}

moduleRecord* recordModuleDictionary(const void* moduleHandle, bool dynamic, const dicofdic* dictionary) {
  return Registration(moduleHandle, dynamic).run(dictionary);
}

int RunUnitInitialization(const void* module) {
  pending.module = module;
  std::error_code unknown;
  if (std::filesystem::exists("__trace_.log", unknown))
    ZRK::Kernel::zrkLogPrintf(startUpTraceLevel, "ZRK7Run __trace_log ON\n");
  ZRK::Kernel::zrkLogPrintf(startUpTraceLevel, "ZRK7Run RunUnitInitialization( %08X )\n",
                            {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module))});
  if (!pending.contextsBuilderInstalled) {
    pending.contextsBuilderInstalled = true;
    ZRK::Kernel::memProf_SetContextsBuilder(defineModuleContexts);
  }
  return 0;
}

int InitializationDictionaries(const dicofdic* dictionary) {
  pending.dictionary = dictionary;
  int result = static_cast<int>(ZRK::Kernel::RunTrappedProgramWithDiagnostics(registerPending));
  ZRK::Kernel::memProf_OnModuleLoad(defineRegisteredModule);
  return result;
}

void RunUnitTermination(const void* module) {
  const uint32_t handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module));
  ZRK::Kernel::zrkLogPrintf(startUpTraceLevel, "ZRK7Run RunUnitTermination( %08X )\n", {handle});
  if (!unloadModuleRecord(module))
    ZRK::Kernel::zrkLogPrintf(startUpTraceLevel, "ZRK7Run unloadScopes: Module %08X not found", {handle});
  if (module != nullptr) ZRK::Kernel::ZRK_deregistrate_module(module);
}

}  // namespace ZRK::RunTime
