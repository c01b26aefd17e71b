// The component library check at start-up: the IDE refuses to run with a
// library whose product version (major × 65536 + minor) is below the IDE's
// build number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zrk::ide::shell::qel {

// The libraries checked, in this order.
inline constexpr std::array<std::u16string_view, 5> checkedLibraries = {
    u"opcodeLens.dll", u"zrkKernel.dll", u"zrkJui.dll", u"zrkRes.dll", u"zrkChainDB.dll"};

// What the check needs of the system: whether a file (not a directory)
// exists under the name, the product version of its version resource
// (major × 65536 + minor in the upper 32 bits, build × 65536 + revision in
// the lower; nullopt when there is none or it cannot be read), and the
// task-modal error box.
struct versionCheckSystem {
  std::function<bool(std::u16string_view fileName)> fileExists;
  std::function<std::optional<uint64_t>(std::u16string_view fileName)> productVersion;
  std::function<void(std::u16string_view caption, std::u16string_view text)> showError;
};

// An absent library passes; one whose version is below expected shows
// "Mismatch <%s> version: %d" and fails.
bool checkDllVersion(const versionCheckSystem& system, std::u16string_view fileName, int32_t expected);
// Every library in order; stops at the first that fails.
bool checkComponentVersions(const versionCheckSystem& system, int32_t expected);

}  // namespace zrk::ide::shell::qel
