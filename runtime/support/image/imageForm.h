// The older binary image of terms: every block of a term copied into one
// binary, references replaced by 4-byte offsets from the image's start,
// followed (for roots of the kinds with blocks) by the table of the
// offsets' positions and their count. `toBinary6x` writes it and
// `binary6x2Term` reads it; roots of the kinds without blocks are the
// binary term form itself (binaryTerms.h).
//
// Layout: the root's block at offset 0; a block of a compound, fact or
// packed term starts with its functor word (functor number; packed:
// declaration position), then the arguments at their packed positions
// (1-byte values unaligned, 2-byte ones 2-aligned, others 4-aligned; a
// block reserves 4 bytes per argument, or its size above 4); sub-blocks
// follow their parent in argument order, each 4-aligned. Texts are their
// units and a terminator, binaries their size word and bytes (the offset
// points at the bytes), enumerations a 4-byte block, packed constants
// their position with bit 31 (lists' empty list without it) in place.
// Addresses take a word in place (8 bytes in the 64-bit build).
//
// Reading checks every position and offset against the image: a value
// must lie wholly inside it and an offset must point past the block that
// holds it (so no offset leads backwards or round a cycle); otherwise 304.
// `any` values, fact databases and inline values have no image: 339.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {
namespace image {

using descriptors::Term;

// One writing pass: measuring (data null) or writing.
struct ImageWriter {
  uint8_t* data;
  uint32_t end;          // where the next block goes
  uint32_t offsets;      // offsets written so far
  uint32_t tableStart;   // where the offset table begins (writing)
};

struct ImageReader {
  const uint8_t* data;
  uint32_t size;  // the image without its table
  uint32_t depth;
};

// The type slots (43-47), one routine each for every class: they work by
// the descriptor's kind.
void ZRK_STDCALL measure(const typeDescriptor* self, ImageWriter* writer, Term value, const typeLibrary* type);
bool ZRK_STDCALL needsOwnBlock(const typeDescriptor* self, const typeLibrary* type, Term value);
void ZRK_STDCALL emit(const typeDescriptor* self, ImageWriter* writer, Term value, const typeLibrary* type);
bool ZRK_STDCALL readsImage(const typeDescriptor* self);
Term ZRK_STDCALL read(const typeDescriptor* self, ImageReader* reader, const typeLibrary* type, uint32_t position);

// The functor slots (16-19).
void ZRK_STDCALL measureBlock(const functorDescriptor* self, ImageWriter* writer, Term term,
                              const typeLibrary* domain);
void ZRK_STDCALL emitBlock(const functorDescriptor* self, ImageWriter* writer, Term term, const typeLibrary* domain);
uint32_t ZRK_STDCALL blockLength(const functorDescriptor* self, const typeLibrary* domain);
Term ZRK_STDCALL readBlock(const functorDescriptor* self, ImageReader* reader, const typeLibrary* domain,
                           uint32_t position);

}  // namespace image

// The C++ entry points: the image of a term as a new atomic binary, and
// the term of an image (raising 304, 302, 339 on bad data; roots of the
// kinds without blocks are read by binaryToTerm).
ZRK::Kernel::TBinary termToBinary6x(const typeLibrary* type, descriptors::Term term);
descriptors::Term binary6xToTerm(const typeLibrary* type, const unsigned char* binary);

// The exports (standard platform convention); memory-profile contexts 7
// ("ToBinary") and 8 ("FromBinary") while profiling.
ZRK::Kernel::TBinary ZRK_STDCALL toBinary6x(const typeLibrary* type, void* term);
void* ZRK_STDCALL binary6x2Term(const typeLibrary* type, const unsigned char* binary);

}  // namespace ZRK::RunTime
