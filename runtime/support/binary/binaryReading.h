// The shared steps of the binary readers: one nested term, and the invalid
// binary error.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::binary {

// One term of the type read by its fromBinaryStream, one nesting level
// deeper; beyond maximalNesting an invalid binary.
bool readTerm(RInputStreamImpl* stream, const typeLibrary* type, bool raise, descriptors::Term* out);

// With raise set: error 304 "Invalid binary for the domain '%s' in
// ::toTerm( %s )" with the type's qualified name and the first bytes of
// the current buffer, or 319 when the stream has no data at all. Without
// it: false.
bool invalidBinary(RInputStreamImpl* stream, const typeLibrary* type, bool raise);

}  // namespace ZRK::RunTime::binary
