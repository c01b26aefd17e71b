// Stand-ins for the kernel services the library needs until the kernel
// library exists: the allocation of pointer-free memory on the collected
// heap and the memory profiler's contexts. They keep the kernel's names and
// contracts so that swapping in the kernel changes only this header's users'
// include line. The profiler is never recording here.
#pragma once

#include <cstdint>

namespace zrk::kernelPlaceholder {

// size bytes of pointer-free memory on the collected heap; never null: an
// exhausted heap raises the kernel's run-time error 206 (zrk::Exception of
// kind "zrk::kernel::runtimeError" with "Code" 206 and the "Size").
void* AllocAtomicHeap(uint32_t size);

// Whether the memory profiler records; always false until the kernel exists.
bool IsMemoryProfilingON();

unsigned memProf_ContextOpen(unsigned kind, unsigned argument);
void memProf_ContextClose(unsigned handle);

}  // namespace zrk::kernelPlaceholder
