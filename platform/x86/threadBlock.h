// The thread information block of the x86 build.
//
// Compiled code and the kernel address their per-thread state through FS,
// as on Windows: FS:[0] is the head of the exception registration chain
// (ending with 0xFFFFFFFF), FS:[4] and FS:[8] the stack base and limit,
// FS:[0x14] the user pointer slot (the kernel's backtrack top) and FS:[0x18]
// the block's own address. Each attached thread owns one local-descriptor
// entry whose data segment covers its block, loaded into FS.
//
// Below the stack limit lies a guard region of guardSize bytes with no
// access: a fault there is a stack overflow, and the dispatch of that
// overflow runs inside the guard region (opened for the purpose) until the
// handler re-arms it. Each attached thread also gets an alternate signal
// stack, on which faults are turned into dispatches on the thread's own
// stack.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk::platform::x86 {

inline constexpr uint32_t endOfChain = 0xFFFFFFFF;

struct ThreadInformationBlock {
  uint32_t exceptionList;         // 0x00 trap top
  uint32_t stackBase;             // 0x04 one past the highest stack address
  uint32_t stackLimit;            // 0x08 lowest usable stack address
  uint32_t subSystemTib;          // 0x0C
  uint32_t fiberData;             // 0x10
  uint32_t arbitraryUserPointer;  // 0x14 backtrack top
  uint32_t self;                  // 0x18
  // Fields of our own, past the Windows part of the block.
  uint32_t guardLow;      // guard region [guardLow, stackLimit), empty when guardLow == stackLimit
  uint32_t ldtEntry;  // the local-descriptor entry that FS selects
  uint32_t threadId;  // the owner: a new thread inherits its creator's FS
  uint16_t savedFs;   // the selector FS held before attaching
};
static_assert(offsetof(ThreadInformationBlock, exceptionList) == 0x00);
static_assert(offsetof(ThreadInformationBlock, stackBase) == 0x04);
static_assert(offsetof(ThreadInformationBlock, stackLimit) == 0x08);
static_assert(offsetof(ThreadInformationBlock, arbitraryUserPointer) == 0x14);
static_assert(offsetof(ThreadInformationBlock, self) == 0x18);

// Bytes of stack kept as the guard region.
inline constexpr uint32_t guardSize = 128 * 1024;

// Gives the calling thread its block (chain empty, backtrack top 0), its
// alternate signal stack and its stack guard, and loads FS. Attaching an
// attached thread returns its block unchanged. Fails (returns null) when no
// descriptor entry or memory is left.
ThreadInformationBlock* attachThreadBlock();

// Restores FS and frees the calling thread's block, entry and signal stack.
void detachThreadBlock();

// The calling thread's block, or null when it has none (FS does not select
// one of ours, or selects the block of the thread that created this one).
ThreadInformationBlock* currentThreadBlock();

// Closes the guard region again after a stack overflow was dispatched in it.
void rearmStackGuard(ThreadInformationBlock& block);

// Opens the guard region so that the dispatch of an overflow can run in it.
void openStackGuard(ThreadInformationBlock& block);

}  // namespace zrk::platform::x86
