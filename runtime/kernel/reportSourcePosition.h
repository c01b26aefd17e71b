// The source position the fatal report names for an error.
#pragma once

#include <optional>

#include "runtime/kernel/sourcePositions.h"
#include "runtime/kernel/trapInfo.h"

namespace ZRK::Kernel {

// The raise's cursor; else the position of the error address (one byte
// before it for the codes 201 to 399, whose address is a return address);
// else, in the x86 build, a return address into the program found on the
// stack; else the first backtrace entry with a position, passing over 0
// and the run-time libraries' addresses. Names of the run time's own
// sources do not count. Never raises: an error on the way (an exhausted
// heap) gives no position, and after the heap errors 204 to 206 the heap is
// not asked at all.
std::optional<SourcePosition> reportedSourcePosition(trapInfo_interface* trap);

}  // namespace ZRK::Kernel
