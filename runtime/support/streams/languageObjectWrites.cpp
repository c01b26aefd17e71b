#include "runtime/support/streams/languageObjectWrites.h"

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/descriptors/builtInTypes.h"
#include "runtime/support/ownConventionCall.h"

namespace ZRK::RunTime {
namespace {

constexpr uint32_t writeOperation = 9;  // the tenth entry of the object's method table

struct TypeList {
  uintptr_t header;  // 2 x count + 2
  uintptr_t count;
  const typeLibrary* types[1];
};
struct OneArgument {
  const TypeList* types;
  uintptr_t value;
};

const void* tenthOperation(const void* object) {
  auto* const* methods = *static_cast<void* const* const*>(object);
  return methods[writeOperation];
}

}  // namespace

void writeThroughObject(const void* object, const typeLibrary* type, uintptr_t value) {
  auto* types = static_cast<TypeList*>(
      ZRK::Kernel::AllocHeapWithContext(sizeof(TypeList), ZRK::Kernel::context::kernelModule, 0));
  *types = TypeList{4, 1, {type}};
  auto* block = static_cast<OneArgument*>(
      ZRK::Kernel::AllocHeapWithContext(sizeof(OneArgument), ZRK::Kernel::context::kernelModule, 0));
  *block = OneArgument{types, value};
  uintptr_t result = 0;
  const uintptr_t words[] = {reinterpret_cast<uintptr_t>(object), reinterpret_cast<uintptr_t>(block),
                             reinterpret_cast<uintptr_t>(&result)};
  callOwnConvention(tenthOperation(object), words, 3);
}

void writeStringThroughObject(const void* object, const char16_t* text) {
  writeThroughObject(object, descriptors::builtInString(), reinterpret_cast<uintptr_t>(text));
}

void writeCharacterThroughObject(const void* object, char16_t c) {
  writeThroughObject(object, descriptors::builtInCharacter(), c);
}

void writePointerThroughObject(const void* object, const void* pointer) {
  writeThroughObject(object, descriptors::builtInPointer(), reinterpret_cast<uintptr_t>(pointer));
}

uintptr_t callObjectWithTypeLibrary(const void* object, const typeLibrary* type) {
  uintptr_t result = 0;
  const uintptr_t words[] = {reinterpret_cast<uintptr_t>(object), reinterpret_cast<uintptr_t>(type),
                             reinterpret_cast<uintptr_t>(&result)};
  callOwnConvention(tenthOperation(object), words, 3);
  return result;
}

}  // namespace ZRK::RunTime
