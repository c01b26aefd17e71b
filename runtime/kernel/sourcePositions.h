// Source positions of code addresses: the file and line that compiled code
// at an address came from, from the line table of the module that holds it
// (lineTable.h), remembered for the life of the process.
//
// There is no system symbol service on this platform (the debugging-helper
// library of Windows): only the modules' own line tables answer.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/callingConvention.h"
#include "runtime/kernel/lineTable.h"

namespace ZRK::Kernel {

struct SourcePosition {
  unsigned line;  // 0 when not known
  const char16_t* file;  // on the collected heap; empty for a nameless file
};

// The position of address: from the cache, else from the line table of the
// module whose image holds it (the program's image when no module does).
// Fails when no table has a range holding it. Raises 206 when the heap
// cannot hold the table or the name.
std::optional<SourcePosition> GetLineFromAddrZarnik(uintptr_t address);

// The position of address in table, the table of the image at base;
// uncached. Fails when address lies before the image's code or in no range.
std::optional<SourcePosition> sourcePositionIn(const LineTable& table, const void* base, uintptr_t address);

// The line table of the image at base, read once and kept; null when it has
// none.
LineTable* moduleLineTable(const void* base);

// Drops every remembered position and table; whoever unmaps a module
// calls it, since another module may later lie at the same addresses.
void forgetSourcePositions();

// True for the sources of the run time itself, which say nothing about the
// program: names longer than five characters ending, ignoring case, with
// ".cpp", ".h" or ".c".
bool isRunTimeSourceName(const char16_t* file);

#if defined(ZRK_X86)
namespace x86 {
// The export for compiled code: stores the position of address; when there
// is none it fails with Run_Fail, so it may only be called where a
// backtrack point exists. Callee removes the arguments.
extern "C" void ZRK_STDCALL GetLineFromAddrZarnik(const void* address, unsigned* line, const char16_t** file)
    asm("zrkKernel_GetLineFromAddrZarnik");
}  // namespace x86
#endif

}  // namespace ZRK::Kernel
