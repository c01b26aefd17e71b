// The window services the link to the development environment needs:
// finding its communication window (FindWindowExW with the class
// "IDECommunicationTube" and the link name) and sending it one WM_COPYDATA
// message (SendMessageW, waiting until it is handled).
//
// The development environment's window is message-only (it has no place
// among the top-level windows), so the search looks among the message-only
// windows. On Linux no such window exists, so the system link finds none;
// tests install a fake (tests/ideWindowLinkFake.h) that records what would
// be sent.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zrk::platform {

using WindowHandle = uintptr_t;

inline constexpr std::u16string_view ideWindowClass = u"IDECommunicationTube";
inline constexpr uint32_t WM_COPYDATA = 0x4A;

// dwData before and after a source file.
inline constexpr uintptr_t ideFileBegin = 42;
inline constexpr uintptr_t ideFileEnd = 41;

// The copy-data record: dwData, cbData and the bytes lpData points at.
struct CopyData {
  uintptr_t dwData;
  uint32_t cbData;
  std::vector<uint8_t> data;
};

class IdeWindowLink {
 public:
  virtual ~IdeWindowLink() = default;
  // 0 when no message-only window of the class has that name.
  virtual WindowHandle findWindowExW(std::u16string_view className, std::u16string_view windowName) = 0;
  // Sends WM_COPYDATA with wParam 0; the result is not looked at.
  virtual void sendCopyData(WindowHandle window, const CopyData& record) = 0;
};

// The system's link (Windows: FindWindowExW under HWND_MESSAGE and
// SendMessageW; Linux: none found).
std::unique_ptr<IdeWindowLink> systemIdeWindowLink();

// The link in use: the system's unless a test installed another.
IdeWindowLink& ideWindowLink();
// Installs link (nullptr: back to the system's); returns the previous one.
std::unique_ptr<IdeWindowLink> installIdeWindowLink(std::unique_ptr<IdeWindowLink> link);

}  // namespace zrk::platform
