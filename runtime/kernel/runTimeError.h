// Numbered run-time errors.
//
// Every error is a code whose text is the string of that number in the
// raising module's string table, formatted with the raise's arguments. In
// the host build, which has no trap records, a raised error reaches C++
// callers as a RunTimeErrorException carrying the code and the formatted
// description; the x86 build delivers it to the nearest trap record instead.
// A raise never returns.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>

#include "foundation/callingConvention.h"
#include "foundation/format.h"
#include "runtime/kernel/fullCursor.h"
#include "runtime/kernel/moduleStrings.h"

namespace ZRK::Kernel {

// The text used when a module has no string for a code.
inline constexpr std::u16string_view unknownErrorText = u"Unknown Error";

// The source position a raise names, held apart from the collected heap
// while the exception travels.
struct RaiseCursor {
  uintptr_t packedCursor;
  std::u16string fileName;
};

class RunTimeErrorException : public std::exception {
 public:
  RunTimeErrorException(unsigned code, std::u16string description, uintptr_t address = 0,
                        std::optional<RaiseCursor> cursor = std::nullopt, uintptr_t stackPosition = 0);

  unsigned code() const noexcept { return code_; }
  const std::u16string& description() const noexcept { return description_; }
  uintptr_t address() const noexcept { return address_; }
  const std::optional<RaiseCursor>& cursor() const noexcept { return cursor_; }
  uintptr_t stackPosition() const noexcept { return stackPosition_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  unsigned code_;
  std::u16string description_;
  uintptr_t address_;
  std::optional<RaiseCursor> cursor_;
  uintptr_t stackPosition_;
  std::string what_;
};

// The description a raise of code from module would carry: the module's
// text for code formatted with args (at most 1023 characters), or "Unknown
// Error" when the module (or a null handle) has no such text.
std::u16string errorDescription(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args);

// The raise routines. Each builds the error's trap information, shows it to
// the exception-predicate hook and throws it: to the nearest trap record in
// the x86 build, as a RunTimeErrorException in the host build. The address is the raise point's
// return address minus 1 unless given.
[[noreturn]] void RunTimeErrorFromModule(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args = {});
[[noreturn]] void RunTimeErrorFromModule7(ModuleHandle module, unsigned code, uintptr_t address,
                                          std::initializer_list<zrk::FormatArg> args = {});
// Address 0 and the given source position.
[[noreturn]] void RunTimeErrorWithCursorFromModule(ModuleHandle module, unsigned code, const TFullCursor& cursor,
                                                   std::initializer_list<zrk::FormatArg> args = {});
// Code with the caller's own description (no module text) at address: for
// errors that stand for a processor exception.
[[noreturn]] void raiseWithDescription(unsigned code, std::u16string_view description, uintptr_t address);
// Error 321 with the caller's own diagnosis as its description.
[[noreturn]] void InternalError(std::u16string_view text);
[[noreturn]] void RunTimeError_StackCheck();
// Raises code without text and without calling the hook; in the x86 build
// the export compiled code calls (stdcall), the stack position its return
// address's slot.
#if defined(ZRK_X86)
[[noreturn]] void ZRK_STDCALL ZRK_ErrorExit(unsigned code) asm("zrkKernel_ZRK_ErrorExit");
#else
[[noreturn]] void ZRK_ErrorExit(unsigned code);
#endif

// Kernel errors: the text from the kernel's own table.
[[noreturn]] inline void RunTimeError(unsigned code, std::initializer_list<zrk::FormatArg> args = {}) {
  RunTimeErrorFromModule(&kernelStrings, code, args);
}

}  // namespace ZRK::Kernel
