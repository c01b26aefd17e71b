#include "runtime/support/objects/objectConversion.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/runStrings.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using namespace objects;

constexpr unsigned invalidConversionError = 306;
// No system maps the first 64 KiB of a process: a word below is no address.
constexpr uintptr_t lowestApplicationAddress = 0x10000;

bool readableRecord(const void* address) {
  return reinterpret_cast<uintptr_t>(address) >= lowestApplicationAddress &&
         !ZRK::Kernel::OSIsBadReadPtr(address, descriptors::wordSize);
}

const scopeDescriptor* canonicalOf(const scopeDescriptor* scope) {
  const scopeDescriptor* canonical = scope->canonical();
  return canonical ? canonical : scope;
}

[[noreturn]] void raiseInvalidConversion(const char16_t* className, const scopeDescriptor* target) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), invalidConversionError,
                                      {className, descriptors::heapText({target->nameBeforeParameters()})});
}

}  // namespace

bool isForeignObject(const RObject* reference) {
  if (!readableRecord(reference)) return true;
  const auto* methodTable = descriptors::readPointer<uint8_t>(reference, 0);
  if (reinterpret_cast<uintptr_t>(methodTable) < lowestApplicationAddress + descriptors::wordSize ||
      !readableRecord(methodTable - descriptors::wordSize))
    return true;
  const void* view = viewDescriptorOf(reference);
  if (!readableRecord(view) || ZRK::Kernel::OSIsBadReadPtr(view, descriptors::viewFields::viewTable + descriptors::wordSize))
    return true;
  const scopeDescriptor* scope = classOfView(view);
  return !readableRecord(scope) || !descriptors::isScopeMethodTable(scope->methods());
}

const void* findViewEntry(const RObject* reference, const scopeDescriptor* interface) {
  const scopeDescriptor* wanted = canonicalOf(interface);
  const void* table = viewTableOf(viewDescriptorOf(reference));
  for (uint32_t i = 0, n = viewCount(table); i < n; ++i) {
    const void* entry = viewEntry(table, i);
    if (canonicalOf(interfaceOfEntry(entry)) == wanted) return entry;
  }
  return nullptr;
}

std::optional<const RObject*> objectConversion(const scopeDescriptor* target, const RObject* reference, bool raise) {
  if (reference == nullptr) return nullptr;
  if (isForeignObject(reference)) {
    if (raise) raiseInvalidConversion(u"<unknown>", target);
    return std::nullopt;
  }
  const void* view = viewDescriptorOf(reference);
  const void* entry = findViewEntry(reference, target);
  if (entry == nullptr) {
    if (raise) raiseInvalidConversion(descriptors::heapText({classOfView(view)->nameBeforeParameters()}), target);
    return std::nullopt;
  }
  const auto* object = reinterpret_cast<const uint8_t*>(reference) - offsetOfView(view);
  return reinterpret_cast<const RObject*>(object + offsetOfEntry(entry));
}

std::optional<const RObject*> firstBranchObjectConversion(const scopeDescriptor* target, const RObject* reference,
                                                          bool raise) {
  if (reference == nullptr || isForeignObject(reference)) return reference;
  return objectConversion(target, reference, raise);
}

const RObject* convertOrRaise(const scopeDescriptor* target, const RObject* reference) {
  return *objectConversion(target, reference, true);
}

#if defined(ZRK_X86)
namespace {
const RObject* orFail(std::optional<const RObject*> converted) {
  if (!converted) ZRK::Kernel::Run_Fail();
  return *converted;
}
}  // namespace

const RObject* objectConversionOrFail(const scopeDescriptor* target, const RObject* reference, int raise) {
  return orFail(objectConversion(target, reference, raise != 0));
}

const RObject* firstBranchObjectConversionOrFail(const scopeDescriptor* target, const RObject* reference, int raise) {
  return orFail(firstBranchObjectConversion(target, reference, raise != 0));
}
#endif

}  // namespace ZRK::RunTime
