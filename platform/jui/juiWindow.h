// What the GUI library keeps per window and the system services its cursor
// handling calls.
//
// Linux shows no window of this library yet: a window is a JuiWindow object
// that holds the window's GUI data record, and the system cursor service
// does nothing but hand out handles. Tests install a cursor service of their
// own to see what would be shown.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace ZRK_JUI {

using CursorHandle = uintptr_t;

// The GUI data record of a window (the part that cursor handling uses).
struct _win_data {
  intptr_t cursorKind = 0;  // the standard cursors are 1 to 12
  CursorHandle cursor = 0;
};

struct JuiWindow {
  _win_data winData;
};
using WINDOW = JuiWindow*;

_win_data* XKWB_GetWinData(WINDOW window);

// GUI attributes.
namespace juiAttribute {
inline constexpr int instanceHandle = 10001;
}

// The value of a GUI attribute: the application's instance handle for
// 10001; 0 for any other.
intptr_t jui_GetAttrVal(int attribute);

// The system's cursors (CreateCursor, SetCursor, DestroyCursor). Planes are
// top-down rows of bits, the AND plane first as CreateCursor takes them.
class CursorService {
 public:
  virtual ~CursorService() = default;
  virtual CursorHandle createCursor(intptr_t instance, int hotSpotX, int hotSpotY, int width, int height,
                                    std::span<const uint8_t> andPlane, std::span<const uint8_t> xorPlane) = 0;
  virtual void setCursor(CursorHandle cursor) = 0;
  virtual void destroyCursor(CursorHandle cursor) = 0;
};

// The service in use: the system's unless a test installed another.
CursorService& cursorService();
// Installs service (nullptr: back to the system's); returns the previous one.
std::unique_ptr<CursorService> installCursorService(std::unique_ptr<CursorService> service);

}  // namespace ZRK_JUI
