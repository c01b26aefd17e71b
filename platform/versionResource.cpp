#include "platform/versionResource.h"

#include "platform/process.h"

// The data of the Windows build's version resources, given by the build
// (cmake/versionResource): "7.5.7500.0" and the company's name.
#ifndef ZRK_RC_VERSION
#error "the build gives ZRK_RC_VERSION"
#endif

namespace zrk::platform {
namespace {

// The numbers of "a.b.c.d" as the two version words.
void versionWords(std::u16string_view text, uint32_t& ms, uint32_t& ls) {
  uint32_t parts[4] = {0, 0, 0, 0};
  size_t part = 0;
  for (char16_t c : text) {
    if (c == u'.') {
      if (++part == 4) break;
    } else if (c >= u'0' && c <= u'9') {
      parts[part] = parts[part] * 10 + (c - u'0');
    }
  }
  ms = parts[0] << 16 | (parts[1] & 0xFFFF);
  ls = parts[2] << 16 | (parts[3] & 0xFFFF);
}

// The program's name without its folder and extension.
std::u16string programName(std::u16string_view fileName) {
  size_t slash = fileName.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? fileName : fileName.substr(slash + 1);
  return std::u16string(name);
}

}  // namespace

std::optional<VersionResource> readVersionResource(std::u16string_view fileName,
                                                   std::span<const std::u16string_view> stringNames) {
  if (fileName != executableFileName()) return std::nullopt;
  const std::u16string version = u"" ZRK_RC_VERSION;
  const std::u16string company = u"" ZRK_RC_COMPANY;
  const std::u16string name = programName(fileName);
  const std::map<std::u16string, std::u16string, std::less<>> compiledIn = {
      {u"CompanyName", company},      {u"FileDescription", name},     {u"FileVersion", version},
      {u"InternalName", name},        {u"LegalCopyright", u"Copyright (C) " + company},
      {u"OriginalFilename", name},    {u"ProductName", u"Zarnik"},   {u"ProductVersion", version}};
  VersionResource resource;
  versionWords(version, resource.fileVersionMS, resource.fileVersionLS);
  versionWords(version, resource.productVersionMS, resource.productVersionLS);
  for (std::u16string_view wanted : stringNames)
    if (auto found = compiledIn.find(wanted); found != compiledIn.end()) resource.strings.insert(*found);
  return resource;
}

}  // namespace zrk::platform
