// The search of the machine stack for a source position, for the fatal
// report when the error's own address has none: the words of the stack
// that look like return addresses into code, tried from the raise point
// upwards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/memoryMap.h"
#include "runtime/kernel/sourcePositions.h"

namespace ZRK::Kernel {

// The live part of a thread's stack: [top, base), top being ESP.
struct StackExtent {
  uintptr_t top;
  uintptr_t base;
};

using PositionLookup = std::function<std::optional<SourcePosition>(uintptr_t address)>;

// Scans n = (base - 4 - top) / 16 - 2 words (at most 10000, in 4-byte
// words; the host's words are 8 bytes and the divisor 32), from the stack
// position when it lies inside the extent, else from top, never past the
// base. A word v is a candidate when it lies in executable memory outside
// the stack (and is not the fill pattern 0xCCCCCCCC), and the word f below
// it looks like a saved frame pointer: aligned, above v's slot and below
// the base, not the fill pattern, two words at f writable. The position of
// v - 1 from lookup answers, unless it names a source of the run time;
// fails when no candidate answers.
std::optional<SourcePosition> searchStackForSourcePosition(const StackExtent& stack, uintptr_t stackPosition,
                                                           const zrk::platform::MemoryMap& memory,
                                                           const PositionLookup& lookup);

// The calling thread's live stack, in the x86 build; the host build has no
// thread block to tell its base and does not search.
std::optional<StackExtent> currentStackExtent();

}  // namespace ZRK::Kernel
