// A file's version resource (GetFileVersionInfoSizeW, GetFileVersionInfoW,
// VerQueryValueW): the numbers of its fixed file information and the
// string values of the first language and code page its translation table
// lists.
//
// Linux programs carry no version resource: there the program's own file
// answers with the data the Windows build puts into every program's
// resource (version, company, copyright, the program's name as its
// description), compiled in, so that texts made from it are the same in
// both builds; any other file has none.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zrk::platform {

struct VersionResource {
  // VS_FIXEDFILEINFO's version words.
  uint32_t fileVersionMS = 0;
  uint32_t fileVersionLS = 0;
  uint32_t productVersionMS = 0;
  uint32_t productVersionLS = 0;
  // The string values asked for that the resource holds.
  std::map<std::u16string, std::u16string, std::less<>> strings;
};

// Fails when the file has no version resource, or it has no fixed file
// information or translation table.
std::optional<VersionResource> readVersionResource(std::u16string_view fileName,
                                                   std::span<const std::u16string_view> stringNames);

}  // namespace zrk::platform
