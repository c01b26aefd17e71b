// The memory profiler: every allocation and explicit release of collected
// memory, with the calling thread's stack of contexts, and named bookmarks,
// recorded into a memory-profile file (.zrkmp) for an outside viewer.
//
// The file is a sequence of 32-bit little-endian words; every record starts
// with the header (type << 16) | n, n the words that follow:
//   0xFF file header      version 7
//   1    allocation       address | kind bit, size rounded up to 8, then
//                         (kind, argument) per context, oldest first
//   2    release          address
//   3    bookmark         text
//   4    context define   kind, name, column names
//   5    context map      kind, key, values in column order
//   0xFE stack full       1
// Texts are UTF-16 with their terminator, padded with zero bytes to a word.
// Addresses and keys are written as their low 32 bits.
//
// A file starts with the header, one definition without columns per
// predefined kind in ascending order, then what the installed contexts
// builder adds, then the records of the run, each written whole under one
// lock.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/fullCursor.h"

namespace ZRK::Kernel {

struct PredefinedContext {
  unsigned kind;
  std::u16string_view name;
};
std::span<const PredefinedContext> predefinedContexts();

// Context kinds the kernel itself uses.
namespace context {
inline constexpr uintptr_t classFact = 1;
inline constexpr uintptr_t objectFact = 2;
inline constexpr uintptr_t term = 3;
inline constexpr uintptr_t objectInstance = 4;
inline constexpr uintptr_t runTimeInternals = 9;
inline constexpr uintptr_t string = 10;
inline constexpr uintptr_t binary = 11;
inline constexpr uintptr_t binaryNonAtomic = 20;
inline constexpr uintptr_t kernelModule = 50;
inline constexpr uintptr_t memoryProfile = 51;
inline constexpr uintptr_t lineTables = 55;
inline constexpr uintptr_t errorManagement = 56;
inline constexpr uintptr_t listAllocations = 62;
}  // namespace context

inline constexpr unsigned maximalContextDepth = 100;
inline constexpr uint32_t memoryProfileVersion = 7;

// The builder object a contexts builder routine receives: three operations
// in this order, each taking the object first.
struct IPredefinedContextsBuilder;
struct PredefinedContextsBuilderMethods {
  void(ZRK_STDCALL* addFact)(IPredefinedContextsBuilder* self, uintptr_t factKind, uintptr_t key,
                             const char16_t* factName, const TFullCursor* cursor, const char16_t* databaseName,
                             const char16_t* moduleName);
  void(ZRK_STDCALL* addObjectInstance)(IPredefinedContextsBuilder* self, uintptr_t key, const char16_t* className,
                                       const TFullCursor* cursor, const char16_t* interfaceName,
                                       const char16_t* moduleName);
  void(ZRK_STDCALL* addTerm)(IPredefinedContextsBuilder* self, uintptr_t key, const char16_t* scopeName,
                             const TFullCursor* cursor, const char16_t* typeName, const char16_t* moduleName);
};
struct IPredefinedContextsBuilder {
  const PredefinedContextsBuilderMethods* methods;
};
using ContextsBuilderRoutine = void(ZRK_STDCALL*)(IPredefinedContextsBuilder* builder);

// Starts recording into the file (created or overwritten); does nothing
// while a profile is open. A file that cannot be created is reported on the
// debugger output and nothing is recorded.
void memProf_Open(const char16_t* fileName);
// Resets the calling thread's depth and stops recording.
void memProf_Close();
// Pushes (kind, argument) on the calling thread's stack while recording and
// answers the depth before; raises 1049 when the recursion check is on and
// the pair is already on the stack; a full stack writes the stack-full record
// and answers 100.
unsigned memProf_ContextOpen(uintptr_t kind, uintptr_t argument);
// Lowers the calling thread's depth to depth; never raises it.
void memProf_ContextClose(unsigned depth);
void memProf_WriteAlloc(uintptr_t addressWithKindBit, size_t size);
void memProf_WriteDeAlloc(uintptr_t address);
void memProf_WriteBookMark(const char16_t* text);
void memProf_WriteContextDefineEmpty(uintptr_t kind, const char16_t* name);
// columns: a list of UTF-16 names; entries: a list of ContextMapEntry.
struct ContextMapEntry {
  uintptr_t key;
  ListCell* values;
};
void memProf_WriteContextDefine(uintptr_t kind, const char16_t* name, const ListCell* columns,
                                const ListCell* entries);
void memProf_SetContextsBuilder(ContextsBuilderRoutine builder);
void memProf_OnModuleLoad(ContextsBuilderRoutine builder);
void setRecursiveContextCheck(int on);

// The calling thread's context depth.
unsigned memProf_ContextDepth();

// Runs body(data) inside the context (kind, argument) while recording, and
// plainly otherwise. The context is closed again on every path: an error
// that body raises closes it before it travels on.
void memProf_RunInContext(uintptr_t kind, uintptr_t argument, void (*body)(void* data), void* data);

// The same for a callable; its result is handed back.
template <typename Body>
auto inProfileContext(uintptr_t kind, uintptr_t argument, Body body) {
  struct Call {
    Body& body;
    decltype(body()) result;
  } call{body, {}};
  memProf_RunInContext(kind, argument, [](void* c) {
    auto* call = static_cast<Call*>(c);
    call->result = call->body();
  }, &call);
  return call.result;
}

}  // namespace ZRK::Kernel

extern "C" int IsMemoryProfilingON();
extern "C" bool IsMemoryProfilingDeep();
