// Results of zrkRun's exported routines as blocks of the collected heap.
//
// Each exported routine opens the memory-profile context its results belong
// to (strings 10, binaries 11, the non-atomic compact reader 20) around its
// work; the blocks here are allocated plainly inside it, so an allocation
// record carries exactly that context. Exhaustion raises the kernel's 206.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/kernel/collectedHeap.h"

namespace ZRK::RunTime {

// A terminated UTF-16 string (atomic).
const char16_t* newString(std::u16string_view text);
// A terminated 8-bit string (atomic).
const char* newString8(std::string_view text);
// A binary holding bytes: atomic or scanned; no bytes give the kernel's one
// static empty binary.
ZRK::Kernel::TBinary newBinary(std::span<const uint8_t> bytes, bool atomic);

// The bytes of a binary given by its data address. A size word below 4
// cannot belong to a binary: it raises 1081.
std::span<const uint8_t> binaryBytes(const uint8_t* binary);

}  // namespace ZRK::RunTime
