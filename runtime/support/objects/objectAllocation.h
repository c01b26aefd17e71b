// Allocation of objects from their class object information, the error of
// retired virtual methods, and the memory profiler's contexts of classes.
#pragma once

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/objects/objectViews.h"

namespace ZRK::RunTime {

// A new zero-filled object block of the class's size: pointer-free for map
// 0, scanned whole for 0xFFFF, else typed by the map; with the finaliser
// that *finaliser holds registered when the class's objects need
// finalisation. Memory-profile context 4 with the information as argument.
// Raises 206 when the heap is exhausted.
unsigned char* ZRK_STDCALL AllocateObjectEx(const RObjectClassDescriptorInfo* information,
                                            ZRK::Kernel::Finaliser* finaliser);

// Raises run-time error 307 "Illegal call to the retired virtual function
// '%s' from class '%s'" (the method's name, the class's name up to its last
// "{") at the class's declaration.
[[noreturn]] void ZRK_STDCALL Error_RetiredVirtualFunction(const char16_t* method, const scopeDescriptor* scope);

// The memory profiler's context of a class that constructs objects
// (addObjectInstance: the object information as key, the class's name for
// messages, its declaration, the construction interface's name, the
// module's file name); other classes define nothing.
void registerObjectClass(const scopeDescriptor* scope, const char16_t* moduleName,
                         ZRK::Kernel::IPredefinedContextsBuilder* builder);

}  // namespace ZRK::RunTime
