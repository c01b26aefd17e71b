#include "runtime/support/objects/objectLayout.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/kernel/traceLog.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/objects/thunkCode.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

using namespace descriptors;

constexpr unsigned cyclicInheritanceError = 308;
constexpr uint32_t beingComputed = 1;
constexpr uint16_t everyWord = 0xFFFF;
// Maps name words 0 to 9; a typed allocation caches descriptors of maps
// below 1024.
constexpr uint32_t mappedWords = 10;
constexpr uint32_t largestMap = 1024;

uint32_t countOf(const void* record) { return read32(record, countedRecord::count); }
const void* entryOf(const void* record, uint32_t i) { return readPointer<void>(record, countedRecord::table + i * wordSize); }

ObjectLayout storedLayout(const void* information) {
  return {read32(information, objectInformationFields::size), readField<uint8_t>(information, objectInformationFields::finaliser) != 0,
          readHalf(information, objectInformationFields::pointerMap)};
}

// Rewrites the thunks of one group for a part starting at partStart.
void rewriteGroup(const void* group, uint32_t partStart) {
  const auto* cell = readPointer<Word>(group, countedRecord::value);
  ThunkEffect effect = cell ? decodeThunk(reinterpret_cast<const uint8_t*>(*cell)) : ThunkEffect{0, 0};
  for (uint32_t i = 0, n = countOf(group); i < n; ++i) {
    const void* thunk = entryOf(group, i);
    auto* code = const_cast<uint8_t*>(readPointer<uint8_t>(thunk, pairRecord::address));
    int32_t viewOffset = readField<int32_t>(thunk, pairRecord::offset);
    int protection = ZRK::Kernel::OSProtectWrite(code, thunkPlaceholderBytes);
    rewriteThunk(code, static_cast<int32_t>(partStart) + effect.added - viewOffset, effect.target);
    ZRK::Kernel::OSProtectRestore(code, thunkPlaceholderBytes, protection);
  }
}

ObjectLayout layoutOf(const scopeDescriptor* scope, const scopeDescriptor* asker) {
  const void* record = scope->layoutRecord();
  if (record == nullptr) ZRK::Kernel::InternalError(u"InitializeThunks : absent thunk initialization structure");
  void* information = objectInformationOf(scope);
  ObjectLayout layout = storedLayout(information);
  if (layout.size == beingComputed)
    ZRK::Kernel::RunTimeErrorWithCursorFromModule(
        runModule(), cyclicInheritanceError, *scope->declarationCursor(),
        {heapText({scope->nameBeforeParameters()}), heapText({(asker ? asker : scope)->nameBeforeParameters()})});
  if (layout.size != 0) return layout;

  writeField<uint32_t>(information, objectInformationFields::size, beingComputed);
  layout.size = read32(record, countedRecord::value);
  for (uint32_t p = 0, parts = countOf(record); p < parts; ++p) {
    const void* part = entryOf(record, p);
    ObjectLayout inherited = layoutOf(readPointer<scopeDescriptor>(part, countedRecord::value), scope);
    uint32_t partStart = layout.size;
    layout.finaliser = layout.finaliser || inherited.finaliser;
    for (uint32_t g = 0, groups = countOf(part); g < groups; ++g) rewriteGroup(entryOf(part, g), partStart);
    layout.size += inherited.size;
    if (layout.size >= mappedWords * wordSize) {
      layout.pointerMap = everyWord;
    } else if (layout.pointerMap != everyWord) {
      if (inherited.pointerMap == everyWord) {
        layout.pointerMap = everyWord;
      } else {
        uint32_t sum = layout.pointerMap + ((uint32_t{inherited.pointerMap} << (partStart / wordSize)) & 0xFFFF);
        layout.pointerMap = sum >= largestMap ? everyWord : static_cast<uint16_t>(sum);
      }
    }
  }
  writeField<uint32_t>(information, objectInformationFields::size, layout.size);
  writeField<uint8_t>(information, objectInformationFields::finaliser, layout.finaliser ? 1 : 0);
  writeField<uint16_t>(information, objectInformationFields::pointerMap, layout.pointerMap);
  return layout;
}

}  // namespace

RObjectClassDescriptorInfo* objectInformationOf(const scopeDescriptor* scope) {
  return static_cast<RObjectClassDescriptorInfo*>(scope->objectInformationRoutine()());
}

ObjectLayout computeObjectLayout(const scopeDescriptor* scope) {
  ObjectLayout layout = layoutOf(scope, nullptr);
  ZRK::Kernel::zrkLogPrintf(2, "Class: '%S', descr=%u\n", {scope->nameField(), uint32_t{layout.pointerMap}});
  return layout;
}

}  // namespace ZRK::RunTime
