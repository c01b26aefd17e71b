#include "runtime/kernel/runTimeError.h"

#include "foundation/ustring.h"
#include "runtime/kernel/trapInfo.h"

namespace ZRK::Kernel {

namespace {
constexpr size_t maximalDescription = 1023;
}

RunTimeErrorException::RunTimeErrorException(unsigned code, std::u16string description, uintptr_t address,
                                             std::optional<RaiseCursor> cursor, uintptr_t stackPosition)
    : code_(code),
      description_(std::move(description)),
      address_(address),
      cursor_(std::move(cursor)),
      stackPosition_(stackPosition) {
  what_ = "error r" + zrk::format(std::string_view("%03u"), code_);
  if (!description_.empty()) what_ += ": " + zrk::toUtf8Lossy(description_);
}

std::u16string errorDescription(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args) {
  auto text = module ? module->find(code) : std::nullopt;
  if (!text) return std::u16string(unknownErrorText);
  std::u16string description = zrk::formatWide(*text, args);
  if (description.size() > maximalDescription) description.resize(maximalDescription);
  return description;
}

namespace {

uintptr_t raisePoint(void* returnAddress) { return reinterpret_cast<uintptr_t>(returnAddress) - 1; }

// The raising step: the hook sees the error's trap information, then the
// error travels to the nearest handler.
// An error raised while the trap information of another is being built (an
// exhausted heap) travels without trap information and hook.
thread_local bool buildingTrap = false;

[[noreturn]] void raise(unsigned code, std::u16string description, uintptr_t address,
                        const TFullCursor* cursor = nullptr) {
  std::optional<RaiseCursor> raiseCursor;
  if (cursor) raiseCursor = RaiseCursor{cursor->packedCursor, cursor->fileName ? cursor->fileName : u""};
  if (!buildingTrap) {
    buildingTrap = true;
    trapInfo_interface* trap = nullptr;
    try {
      trap = newTrapInfo(code, address);
      trap->cursor = cursor;
      if (!description.empty())
        trap->description = CopyStringToHeapWithLength(description.data(), description.size());
    } catch (const RunTimeErrorException&) {
      trap = nullptr;
    }
    buildingTrap = false;
    if (trap) callExceptionPredicate(trap);
  }
  throw RunTimeErrorException(code, std::move(description), address, std::move(raiseCursor));
}

}  // namespace

void RunTimeErrorFromModule(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args) {
  raise(code, errorDescription(module, code, args), raisePoint(__builtin_return_address(0)));
}

void RunTimeErrorFromModule7(ModuleHandle module, unsigned code, uintptr_t address,
                             std::initializer_list<zrk::FormatArg> args) {
  raise(code, errorDescription(module, code, args), address);
}

void RunTimeErrorWithCursorFromModule(ModuleHandle module, unsigned code, const TFullCursor& cursor,
                                      std::initializer_list<zrk::FormatArg> args) {
  raise(code, errorDescription(module, code, args), 0, &cursor);
}

void InternalError(std::u16string_view text) {
  raise(321, std::u16string(text), raisePoint(__builtin_return_address(0)));
}

void RunTimeError_StackCheck() { raise(17, errorDescription(&kernelStrings, 17, {}), raisePoint(__builtin_return_address(0))); }

void ZRK_ErrorExit(unsigned code) {
  throw RunTimeErrorException(code, {}, raisePoint(__builtin_return_address(0)));
}

}  // namespace ZRK::Kernel
