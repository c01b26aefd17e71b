#include "platform/namedThread.h"

#include <memory>
#include <string>

#include "foundation/ustring.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

struct Start {
  std::u16string name;
  std::function<void()> body;
};

// SetThreadDescription (Windows 10), looked up: the MinGW headers do not
// declare it. Without it the thread goes unnamed.
void nameThisThread(const std::u16string& name) {
  using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto describe = reinterpret_cast<Describe>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (describe) describe(GetCurrentThread(), windows::wide(name));
}

DWORD WINAPI threadMain(void* argument) {
  std::unique_ptr<Start> start(static_cast<Start*>(argument));
  nameThisThread(start->name);
  start->body();
  return 0;
}

}  // namespace

bool startNamedThread(std::string_view name, std::function<void()> body, size_t stackSize) {
  auto start = std::make_unique<Start>(Start{fromUtf8Lossy(name), std::move(body)});
  // Without a size, 64 KB of reserved stack.
  HANDLE thread = CreateThread(nullptr, stackSize ? stackSize : 65536, threadMain, start.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) return false;
  start.release();  // the thread owns it now
  CloseHandle(thread);
  return true;
}

}  // namespace zrk::platform
