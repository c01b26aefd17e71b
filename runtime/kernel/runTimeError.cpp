#include "runtime/kernel/runTimeError.h"

#include "foundation/ustring.h"
#include "runtime/kernel/trapInfo.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/raising.h"
#endif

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

#if defined(ZRK_X86)

// The jump to a trap record runs no destructor: the text is on the
// collected heap before the raise, and no C++ object of a raise routine's
// frame lives past the statement that made its text.
using Described = const char16_t*;
Described described(std::u16string_view text) { return x86::heapDescription(text); }

[[noreturn]] void raise(unsigned code, Described description, uintptr_t address, const TFullCursor* cursor = nullptr) {
  x86::raiseError(code, address, 0, description, cursor);
}

#else

using Described = std::u16string;
Described described(std::u16string_view text) { return std::u16string(text); }

// The raising step: the hook sees the error's trap information, then the
// error travels to the nearest handler.
// An error raised while the trap information of another is being built (an
// exhausted heap) travels without trap information and hook.
thread_local bool buildingTrap = false;

[[noreturn]] void raise(unsigned code, Described description, uintptr_t address, const TFullCursor* cursor = nullptr) {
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

#endif

Described describe(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args) {
  return described(errorDescription(module, code, args));
}

}  // namespace

void RunTimeErrorFromModule(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args) {
  uintptr_t address = raisePoint(__builtin_return_address(0));
  Described description = describe(module, code, args);
  raise(code, std::move(description), address);
}

void RunTimeErrorFromModule7(ModuleHandle module, unsigned code, uintptr_t address,
                             std::initializer_list<zrk::FormatArg> args) {
  Described description = describe(module, code, args);
  raise(code, std::move(description), address);
}

void RunTimeErrorWithCursorFromModule(ModuleHandle module, unsigned code, const TFullCursor& cursor,
                                      std::initializer_list<zrk::FormatArg> args) {
  Described description = describe(module, code, args);
  raise(code, std::move(description), 0, &cursor);
}

void raiseWithDescription(unsigned code, std::u16string_view text, uintptr_t address) {
  Described description = described(text);
  raise(code, std::move(description), address);
}

void InternalError(std::u16string_view text) {
  uintptr_t address = raisePoint(__builtin_return_address(0));
  Described description = described(text);
  raise(321, std::move(description), address);
}

void RunTimeError_StackCheck() {
  uintptr_t address = raisePoint(__builtin_return_address(0));
  Described description = describe(&kernelStrings, 17, {});
  raise(17, std::move(description), address);
}

#if !defined(ZRK_X86)
// The x86 build's is an assembly routine that records its return
// address's slot.
void ZRK_ErrorExit(unsigned code) {
  throw RunTimeErrorException(code, {}, raisePoint(__builtin_return_address(0)));
}
#endif

}  // namespace ZRK::Kernel
