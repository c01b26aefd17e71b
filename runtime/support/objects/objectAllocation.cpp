#include "runtime/support/objects/objectAllocation.h"

#include <cstring>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/objects/objectLayout.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

using namespace descriptors;

constexpr unsigned retiredVirtualFunctionError = 307;
constexpr unsigned heapExhaustedError = 206;

}  // namespace

unsigned char* AllocateObjectEx(const RObjectClassDescriptorInfo* information, ZRK::Kernel::Finaliser* finaliser) {
  uint32_t size = read32(information, objectInformationFields::size);
  uint16_t map = readHalf(information, objectInformationFields::pointerMap);
  ZRK::Kernel::Finaliser routine =
      readField<uint8_t>(information, objectInformationFields::finaliser) != 0 && finaliser ? *finaliser : nullptr;
  auto key = reinterpret_cast<uintptr_t>(information);
  void* block;
  if (map != 0 && map != 0xFFFF) {
    block = routine ? ZRK::Kernel::AllocHeapWCTSWithFinalization(map, size, routine, ZRK::Kernel::context::objectInstance, key)
                    : ZRK::Kernel::AllocHeapWCTS(map, size, ZRK::Kernel::context::objectInstance, key);
    if (block == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {size, size});
  } else {
    bool atomic = map == 0;
    block = ZRK::Kernel::inProfileContext(ZRK::Kernel::context::objectInstance, key, [&]() -> void* {
      if (routine) return atomic ? ZRK::Kernel::AllocAtomicHeapWithFinalization(size, routine)
                                 : ZRK::Kernel::AllocHeapWithFinalization(size, routine);
      return atomic ? ZRK::Kernel::AllocAtomicHeap(size) : ZRK::Kernel::AllocHeap(size);
    });
    if (atomic) std::memset(block, 0, size);
  }
  return static_cast<unsigned char*>(block);
}

void Error_RetiredVirtualFunction(const char16_t* method, const scopeDescriptor* scope) {
  ZRK::Kernel::RunTimeErrorWithCursorFromModule(runModule(), retiredVirtualFunctionError, *scope->declarationCursor(),
                                                {method, heapText({scope->nameBeforeParameters()})});
}

void registerObjectClass(const scopeDescriptor* scope, const char16_t* moduleName,
                         ZRK::Kernel::IPredefinedContextsBuilder* builder) {
  const typeDescriptor* construction = scope->constructionType();
  if (construction == nullptr) return;
  builder->methods->addObjectInstance(builder, reinterpret_cast<uintptr_t>(objectInformationOf(scope)),
                                      scopeNameForMessages(scope), scope->declarationCursor(),
                                      construction->nameField(), moduleName);
}

}  // namespace ZRK::RunTime
