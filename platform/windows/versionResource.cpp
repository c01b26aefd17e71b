#include "platform/versionResource.h"

#include <vector>

#include "foundation/format.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {

std::optional<VersionResource> readVersionResource(std::u16string_view fileName,
                                                   std::span<const std::u16string_view> stringNames) {
  std::u16string name(fileName);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(windows::wide(name), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<uint8_t> block(size);
  if (!GetFileVersionInfoW(windows::wide(name), 0, size, block.data())) return std::nullopt;

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
      length < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  VersionResource resource;
  resource.fileVersionMS = fixed->dwFileVersionMS;
  resource.fileVersionLS = fixed->dwFileVersionLS;
  resource.productVersionMS = fixed->dwProductVersionMS;
  resource.productVersionLS = fixed->dwProductVersionLS;

  struct translation {
    WORD language;
    WORD codePage;
  };
  translation* translations = nullptr;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                      &length) ||
      !translations || length < sizeof(translation))
    return std::nullopt;
  for (std::u16string_view wanted : stringNames) {
    std::u16string path = format(u"\\StringFileInfo\\%04x%04x\\%s", unsigned(translations[0].language),
                                 unsigned(translations[0].codePage), std::u16string(wanted));
    wchar_t* value = nullptr;
    if (VerQueryValueW(block.data(), windows::wide(path), reinterpret_cast<void**>(&value), &length) && value)
      resource.strings.emplace(wanted, windows::fromWide(value));
  }
  return resource;
}

}  // namespace zrk::platform
