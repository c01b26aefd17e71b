// Terms to binaries and back: `toBinary`, `binary2Term`, `tryBinary2Term`.
//
// The C++ entry points below are what other C++ modules use (the chained
// database's codec, project storage); the exports are the same with the
// conventions compiled code uses.
#pragma once

#include <optional>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// The term's binary form as a new atomic binary. Raises the kernel's
// internal error for a null reference inside the term.
ZRK::Kernel::TBinary termToBinary(const typeLibrary* type, descriptors::Term term);
// The term a binary holds: every byte must belong to the term. Raises 304
// (or the error of the value that is wrong: 302, 319, 330).
descriptors::Term binaryToTerm(const typeLibrary* type, const unsigned char* binary);
// The same over count bytes at data (no size word needed).
descriptors::Term bytesToTerm(const typeLibrary* type, const void* data, uint32_t count);
// The same without raising: every error becomes an empty result.
std::optional<descriptors::Term> tryBinaryToTerm(const typeLibrary* type, const unsigned char* binary);
std::optional<descriptors::Term> tryBytesToTerm(const typeLibrary* type, const void* data, uint32_t count);

// The exports (standard platform convention). While memory profiling is
// on, toBinary runs in context 7 ("ToBinary"), the readers in 8
// ("FromBinary"). In the x86 build tryBinary2Term fails to the newest
// backtrack point; in the host build it answers false.
ZRK::Kernel::TBinary ZRK_STDCALL toBinary(const typeLibrary* type, void* term);
void ZRK_STDCALL binary2Term(const typeLibrary* type, const unsigned char* binary, void** out);
#if defined(ZRK_X86)
void ZRK_STDCALL tryBinary2Term(const typeLibrary* type, const unsigned char* binary, void** out);
#else
bool ZRK_STDCALL tryBinary2Term(const typeLibrary* type, const unsigned char* binary, void** out);
#endif

}  // namespace ZRK::RunTime
