// The running process: its identity, its modules, and the services Windows
// offers a program about itself (debugger output, message boxes, dynamic
// libraries).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zrk::platform {

uint32_t currentProcessId();
uint32_t currentThreadId();

// The calling thread's stack: base is one past its highest byte, limit its
// lowest byte; both 0 when the system does not tell.
struct ThreadStack {
  uintptr_t base;
  uintptr_t limit;
};
ThreadStack currentThreadStack();

// In place of CaptureStackBackTrace: the return addresses on the calling
// thread's stack from the C library's unwinder, nearest first, after
// framesToSkip of them (0: the first is this routine's own return address,
// in its caller). Fills at most entries.size() and at most 64 entries;
// returns how many it filled.
size_t captureStackBackTrace(size_t framesToSkip, std::span<uintptr_t> entries);

// The executable's full name, in the text (backslash) form.
std::u16string executableFileName();
// The full name of the module (executable or shared library) that holds
// address; fails when no module holds it.
std::optional<std::u16string> moduleFileName(const void* address);

// OutputDebugString. Linux: written to standard error when
// $ZRK_DEBUG_OUTPUT is set, dropped otherwise.
void debugOutput(std::u16string_view text);

// A message box. Linux: title and text on standard error, one block.
void showMessageBox(std::u16string_view title, std::u16string_view text);

// A loaded shared library; unloaded when the object goes.
class DynamicLibrary {
 public:
  // Fails (nullptr) when the library cannot be loaded; lastError() tells why.
  static std::unique_ptr<DynamicLibrary> load(std::u16string_view fileName);
  static std::u16string lastError();
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // Fails (nullptr) when the library exports no such name.
  void* symbol(std::string_view name) const;

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace zrk::platform
