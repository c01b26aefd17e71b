#include "platform/x86/threadBlock.h"

#include <asm/ldt.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <bitset>
#include <mutex>
#include <optional>

namespace zrk::platform::x86 {

namespace {

// One mapping per thread: the block's page, then the alternate signal
// stack.
constexpr size_t blockPage = 4096;
constexpr size_t signalStackSize = 64 * 1024;
constexpr size_t mappingSize = blockPage + signalStackSize;
constexpr unsigned ldtEntries = 8192;

std::mutex ldtLock;
std::bitset<ldtEntries> ldtInUse;

uint16_t selectorOf(unsigned entry) { return static_cast<uint16_t>((entry << 3) | 4 | 3); }

uint16_t readFs() {
  uint16_t fs;
  asm volatile("movw %%fs, %0" : "=r"(fs));
  return fs;
}

void loadFs(uint16_t selector) { asm volatile("movw %0, %%fs" : : "r"(selector) : "memory"); }

bool writeLdtEntry(unsigned entry, uint32_t base, uint32_t limit) {
  user_desc d{};
  d.entry_number = entry;
  d.base_addr = base;
  d.limit = limit;
  d.seg_32bit = 1;
  d.useable = 1;
  if (limit == 0) {  // an empty, unusable entry frees it
    d.read_exec_only = 1;
    d.seg_not_present = 1;
  }
  return syscall(SYS_modify_ldt, 1, &d, sizeof d) == 0;
}

std::optional<unsigned> takeLdtEntry() {
  std::lock_guard guard(ldtLock);
  // Entry 0 stays free for code that installs a segment of its own.
  for (unsigned i = 1; i < ldtEntries; ++i)
    if (!ldtInUse[i]) {
      ldtInUse[i] = true;
      return i;
    }
  return std::nullopt;
}

void releaseLdtEntry(unsigned entry) {
  std::lock_guard guard(ldtLock);
  writeLdtEntry(entry, 0, 0);
  ldtInUse[entry] = false;
}

// The calling thread's stack as the C library knows it.
void stackBounds(uint32_t& low, uint32_t& high) {
  pthread_attr_t attr;
  void* address = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstack(&attr, &address, &size);
    pthread_attr_destroy(&attr);
  }
  low = reinterpret_cast<uint32_t>(address);
  high = low + static_cast<uint32_t>(size);
}

// The child of a fork runs on the forking thread's block under a new
// thread id.
void adoptBlockAfterFork() {
  if ((readFs() & 4) == 0) return;
  uint32_t self;
  asm volatile("movl %%fs:0x18, %0" : "=r"(self));
  if (self != 0) reinterpret_cast<ThreadInformationBlock*>(self)->threadId = static_cast<uint32_t>(gettid());
}

std::once_flag forkHandler;

}  // namespace

ThreadInformationBlock* currentThreadBlock() {
  uint16_t fs = readFs();
  if ((fs & 4) == 0) return nullptr;  // not a local-descriptor segment
  uint32_t self;
  asm volatile("movl %%fs:0x18, %0" : "=r"(self));
  auto* block = reinterpret_cast<ThreadInformationBlock*>(self);
  if (block == nullptr || selectorOf(block->ldtEntry) != fs) return nullptr;
  if (block->threadId != static_cast<uint32_t>(gettid())) return nullptr;
  return block;
}

ThreadInformationBlock* attachThreadBlock() {
  if (auto* block = currentThreadBlock()) return block;
  std::call_once(forkHandler, [] { pthread_atfork(nullptr, nullptr, adoptBlockAfterFork); });
  void* mapping = mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  auto entry = takeLdtEntry();
  if (!entry) {
    munmap(mapping, mappingSize);
    return nullptr;
  }
  auto* block = static_cast<ThreadInformationBlock*>(mapping);
  block->exceptionList = endOfChain;
  block->self = reinterpret_cast<uint32_t>(block);
  block->ldtEntry = *entry;
  block->threadId = static_cast<uint32_t>(gettid());
  // A selector of the local table here is the creating thread's block.
  block->savedFs = (readFs() & 4) ? 0 : readFs();

  uint32_t low, high;
  stackBounds(low, high);
  block->stackBase = high;
  // The guard sits above one spare page at the low end of the stack; a
  // stack the system cannot protect there keeps no guard.
  uint32_t guardLow = low + 4096;
  uint32_t limit = guardLow + guardSize;
  block->guardLow = block->stackLimit = limit;
  if (low != 0 && limit < high &&
      mprotect(reinterpret_cast<void*>(guardLow), guardSize, PROT_NONE) == 0)
    block->guardLow = guardLow;
  else
    block->stackLimit = block->guardLow = low;

  stack_t altStack{};
  altStack.ss_sp = static_cast<char*>(mapping) + blockPage;
  altStack.ss_size = signalStackSize;
  sigaltstack(&altStack, nullptr);

  if (!writeLdtEntry(*entry, block->self, blockPage - 1)) {
    releaseLdtEntry(*entry);
    munmap(mapping, mappingSize);
    return nullptr;
  }
  loadFs(selectorOf(*entry));
  return block;
}

void detachThreadBlock() {
  auto* block = currentThreadBlock();
  if (block == nullptr) return;
  if (block->guardLow != block->stackLimit)
    mprotect(reinterpret_cast<void*>(block->guardLow), block->stackLimit - block->guardLow, PROT_READ | PROT_WRITE);
  stack_t altStack{};
  altStack.ss_flags = SS_DISABLE;
  sigaltstack(&altStack, nullptr);
  loadFs(block->savedFs);
  releaseLdtEntry(block->ldtEntry);
  munmap(block, mappingSize);
}

void openStackGuard(ThreadInformationBlock& block) {
  if (block.guardLow != block.stackLimit)
    mprotect(reinterpret_cast<void*>(block.guardLow), block.stackLimit - block.guardLow, PROT_READ | PROT_WRITE);
}

void rearmStackGuard(ThreadInformationBlock& block) {
  if (block.guardLow != block.stackLimit)
    mprotect(reinterpret_cast<void*>(block.guardLow), block.stackLimit - block.guardLow, PROT_NONE);
}

}  // namespace zrk::platform::x86
