#include "platform/process.h"

#include <algorithm>
#include <cstdlib>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

std::u16string fileNameOf(HMODULE module) {
  std::u16string name(MAX_PATH, u'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, reinterpret_cast<wchar_t*>(name.data()), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

uint32_t currentProcessId() { return GetCurrentProcessId(); }

uint32_t currentThreadId() { return GetCurrentThreadId(); }

ThreadStack currentThreadStack() {
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return {static_cast<uintptr_t>(high), static_cast<uintptr_t>(low)};
}

__attribute__((noinline)) size_t captureStackBackTrace(size_t framesToSkip, std::span<uintptr_t> entries) {
  constexpr size_t mostEntries = 64;
  void* frames[mostEntries];
  // The system's walk starts in this routine: one frame more to skip.
  auto skip = static_cast<DWORD>(std::min<size_t>(framesToSkip, 63) + 1);
  auto wanted = static_cast<DWORD>(std::min(entries.size(), mostEntries));
  size_t found = RtlCaptureStackBackTrace(skip, wanted, frames, nullptr);
  for (size_t i = 0; i < found; ++i) entries[i] = reinterpret_cast<uintptr_t>(frames[i]);
  return found;
}

std::u16string executableFileName() { return fileNameOf(nullptr); }

std::optional<std::u16string> moduleFileName(const void* address) {
  if (!address) return std::nullopt;
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module))
    return std::nullopt;
  std::u16string name = fileNameOf(module);
  if (name.empty()) return std::nullopt;
  return name;
}

void debugOutput(std::u16string_view text) {
  std::u16string terminated(text);
  OutputDebugStringW(windows::wide(terminated));
}

void showMessageBox(std::u16string_view title, std::u16string_view text) {
  std::u16string titleText(title), bodyText(text);
  MessageBoxW(nullptr, windows::wide(bodyText), windows::wide(titleText), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace zrk::platform
