#include "platform/libraryLoading.h"

// The system's header first: the others below build on it.
#include "platform/windows/windowsApi.h"

#include <psapi.h>
#include <winternl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zrk::platform {
namespace {

// The loader's notice of a library loaded or unloaded (ntdll's
// LdrRegisterDllNotification, Windows Vista and later; no header of the
// MinGW tree declares it).
struct DllNotice {
  ULONG flags;
  const UNICODE_STRING* fullName;
  const UNICODE_STRING* baseName;
  void* base;
  ULONG sizeOfImage;
};
constexpr ULONG dllLoaded = 1;
constexpr ULONG dllUnloaded = 2;
using DllNoticeFunction = void(CALLBACK*)(ULONG reason, const DllNotice* notice, void* context);
using RegisterDllNotice = LONG(NTAPI*)(ULONG flags, DllNoticeFunction function, void* context, void** cookie);
using UnregisterDllNotice = LONG(NTAPI*)(void* cookie);

struct Follower {
  LoadedImageNotice loaded;
  LoadedImageNotice unloaded;
  std::u16string systemFolder;  // the Windows folder with a trailing backslash
};

// The system's libraries live under the Windows folder (System32,
// side-by-side assemblies).
bool inFolder(const std::u16string& folder, const wchar_t* name, size_t length) {
  return length > folder.size() &&
         CompareStringOrdinal(name, static_cast<int>(folder.size()), windows::wide(folder),
                              static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
}

void CALLBACK onDllNotice(ULONG reason, const DllNotice* notice, void* context) {
  const auto& follower = *static_cast<const Follower*>(context);
  const UNICODE_STRING* name = notice->fullName;
  const LoadedImage image{notice->base, notice->sizeOfImage,
                          name && inFolder(follower.systemFolder, name->Buffer, name->Length / sizeof(wchar_t))};
  if (reason == dllLoaded) follower.loaded(image);
  if (reason == dllUnloaded) follower.unloaded(image);
}

std::u16string windowsFolder() {
  wchar_t folder[MAX_PATH];
  UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::u16string text = windows::fromWide(folder, length);
  if (text.back() != u'\\') text += u'\\';
  return text;
}

std::optional<std::vector<HMODULE>> modulesNow() {
  std::vector<HMODULE> modules(256);
  for (;;) {
    DWORD bytes = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                            &bytes))
      return std::nullopt;
    bool complete = bytes <= modules.size() * sizeof(HMODULE);
    modules.resize(bytes / sizeof(HMODULE));
    if (complete) return modules;
  }
}

// Tells loaded of every image in the process now; fails when one of them
// cannot be told, after telling unloaded of those told.
bool tellModulesNow(const Follower& follower) {
  auto modules = modulesNow();
  if (!modules) return false;
  std::vector<LoadedImage> told;
  for (HMODULE module : *modules) {
    MODULEINFO info{};
    if (!GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info)) {
      for (const LoadedImage& image : told) follower.unloaded(image);
      return false;
    }
    // A name cut at MAX_PATH is not taken for a system library's.
    wchar_t name[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    bool system = length > 0 && length < MAX_PATH && inFolder(follower.systemFolder, name, length);
    told.push_back({info.lpBaseOfDll, info.SizeOfImage, system});
    follower.loaded(told.back());
  }
  return true;
}

}  // namespace

bool threadsRunDuringLibraryLoad() { return false; }

bool followLoadedImages(LoadedImageNotice loaded, LoadedImageNotice unloaded) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto registerNotice = reinterpret_cast<RegisterDllNotice>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
  auto unregisterNotice = reinterpret_cast<UnregisterDllNotice>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnregisterDllNotification")));
  std::u16string systemFolder = windowsFolder();
  if (!registerNotice || !unregisterNotice || systemFolder.empty()) return false;
  // The module of the notices stays to the end of the process: the loader
  // calls them until then.
  HMODULE noticesModule = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                          reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(loaded)), &noticesModule))
    return false;
  // Lives as long as the process: the loader may call until its end.
  auto follower = std::make_unique<Follower>(Follower{loaded, unloaded, std::move(systemFolder)});
  void* cookie = nullptr;
  if (registerNotice(0, onDllNotice, follower.get(), &cookie) != 0) return false;
  // The images already in, after the notices are on: one loaded meanwhile
  // may come twice, none is missed.
  if (!tellModulesNow(*follower)) {
    unregisterNotice(cookie);
    return false;
  }
  follower.release();
  return true;
}

}  // namespace zrk::platform
