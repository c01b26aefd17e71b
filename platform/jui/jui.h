// zrkJui's programming interface: windows with one event handler and one
// data word each, events sent and posted, states, texts, rectangles,
// timers, menus from menu terms, drawing basics, fonts, the MDI frame and
// its documents, DDE, and the message loop.
//
// A Jui object is the library's context for one GUI thread: every window it
// creates, their handlers and menus, the error handler and the attributes
// belong to it. Its system form is made by makeSystemJui: the Windows form
// maps onto the Windows API; the Linux form is the headless window system
// (headlessJui.h), which shows nothing. Handles are integers: the system's
// window handles in the Windows form.
//
// Failures of the system raise the library's run-time errors: 6306 when a
// window cannot be created, 6300 for any other failed system call or an
// invalid handle (the description names the call and the system's code).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jui/juiEvent.h"
#include "platform/jui/juiStructures.h"
#include "platform/jui/menuModel.h"

namespace ZRK_JUI {

// An event handler handles an event by giving a result value, or declines
// it (nullopt): the library then applies the system's default processing.
using EventHandler = std::function<std::optional<intptr_t>(WinHandle, const Event&)>;
// Receives an exception that left an event handler, with its window.
using ErrorHandler = std::function<void(WinHandle, std::exception_ptr)>;

// Window types of win_Create and win_GetType (0: a class the library does
// not know).
namespace winType {
inline constexpr int topLevel = 1;  // a document window of the MDI client in MDI mode
inline constexpr int child = 2;
inline constexpr int task = 4;
}  // namespace winType

// Attributes of jui_GetAttrVal and jui_SetAttrVal.
namespace attribute {
inline constexpr int taskWindow = 301;
inline constexpr int workspaceColor = 106;      // the system's application-workspace colour
inline constexpr int verticalScrollWidth = 203;  // a vertical scroll bar's width
inline constexpr int horizontalScrollHeight = 204;
inline constexpr int instanceHandle = 10001;
inline constexpr int mdiMode = 10002;  // 1: the task window is an MDI frame
inline constexpr int mdiClient = 10003;
}  // namespace attribute

// Draw modes of draw_SetDrawMode.
namespace drawMode {
inline constexpr int invert = 5;
inline constexpr int copy = 12;
}  // namespace drawMode

// Font styles, a set of them being their sum.
namespace fontStyle {
inline constexpr int bold = 1;
inline constexpr int italic = 2;
inline constexpr int underline = 4;
}  // namespace fontStyle

// A font by face, size in points and styles.
struct Font {
  std::u16string face;
  int size = 0;
  int styles = 0;
  bool operator==(const Font&) const = default;
};

struct Pen {
  int width = 1;
  Color color = 0;
};

struct Brush {
  Color color = 0xFFFFFF;
  bool hollow = false;  // a hollow brush fills nothing
};

// The run-time error codes of the library.
namespace juiErrorCode {
inline constexpr unsigned nativeCall = 6300;
inline constexpr unsigned cannotCreateWindow = 6306;
}  // namespace juiErrorCode

class Jui {
 public:
  virtual ~Jui() = default;

  // Creates the task window (class "KWBFrame32", a frame with an MDI client
  // when attribute 10002 is 1) with the style flags, handler, menu, the
  // application name and title, runs the message loop and returns when the
  // task window has been destroyed.
  virtual void init(std::span<const intptr_t> styleFlags, EventHandler handler, const menu_struct* menu,
                    std::u16string_view applicationName, std::u16string_view title) = 0;
  void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

  virtual intptr_t jui_GetAttrVal(int attribute) = 0;
  void jui_SetAttrVal(int attribute, intptr_t value);
  WinHandle jui_GetTaskWin() const { return taskWindow_; }

  // Creates a window; its handler receives e_Create before this returns.
  virtual WinHandle win_Create(int type, Rect rect, std::u16string_view title, const menu_struct* menu,
                               WinHandle parent, std::span<const intptr_t> styleFlags, EventHandler handler,
                               intptr_t data) = 0;
  virtual void win_Destroy(WinHandle window) = 0;
  // Calls the window's handler at once (nested in the caller's handling).
  virtual std::optional<intptr_t> _winSendEvent(WinHandle window, const Event& event) = 0;
  // Queues the event; it reaches the handler from the message loop.
  virtual void win_PostEvent(WinHandle window, const Event& event) = 0;
  intptr_t win_GetData(WinHandle window) const;
  virtual void win_SetState(WinHandle window, std::span<const int> flags) = 0;
  // Three flags: visible or invisible, enabled or disabled, and maximized,
  // minimized or normal.
  virtual std::vector<int> win_GetState(WinHandle window) = 0;
  virtual int win_GetType(WinHandle window) = 0;
  // The parent; a window without one is its own parent.
  virtual WinHandle win_GetParent(WinHandle window) = 0;
  virtual void win_SetFocus(WinHandle window) = 0;
  virtual WinHandle win_GetFocus() = 0;
  virtual WinHandle win_GetActiveWindow() = 0;
  virtual void win_SetText(WinHandle window, std::u16string_view text) = 0;
  virtual std::u16string win_GetText(WinHandle window) = 0;
  virtual Rect win_GetClientRect(WinHandle window) = 0;
  // The outer rectangle, in the parent's client coordinates (a top-level
  // window's in the screen's).
  virtual Rect win_GetOuterRect(WinHandle window) = 0;
  virtual void win_Move(WinHandle window, Rect outer) = 0;
  // Fills a rectangle of the client area with a colour.
  virtual void win_Clear(WinHandle window, Rect rect, Color color) = 0;
  virtual void win_Invalidate(WinHandle window) = 0;

  // A timer of the window: e_Timer with the id it gives every interval.
  virtual intptr_t timer_Set(WinHandle window, unsigned milliseconds) = 0;
  virtual void timer_Kill(WinHandle window, intptr_t timer) = 0;

  virtual void menu_Set(WinHandle window, const menu_struct* menu) = 0;
  // Shows the window's menu bar again after changes.
  virtual void menu_Update(WinHandle window) = 0;
  // Enable or check an item by its tag; false for a tag not on the menu.
  virtual bool menu_Enable(WinHandle window, intptr_t tag, bool enable) = 0;
  virtual bool menu_Check(WinHandle window, intptr_t tag, bool check) = 0;

  virtual void jui_MoveMDIWindowsTile() = 0;
  virtual void jui_MoveMDIWindowsCascade() = 0;
  virtual void jui_ArrangeMDIIcons() = 0;

  virtual void draw_SetPen(WinHandle window, Pen pen) = 0;
  virtual void draw_SetBrush(WinHandle window, Brush brush) = 0;
  virtual void draw_SetDrawMode(WinHandle window, int mode) = 0;
  // The rectangle's border in the pen, its inside in the brush.
  virtual void draw_Rect(WinHandle window, Rect rect) = 0;
  virtual void draw_Line(WinHandle window, Point from, Point to) = 0;
  // The text's baseline at y, its left edge at x.
  virtual void draw_Text(WinHandle window, intptr_t x, intptr_t y, std::u16string_view text) = 0;
  virtual Point win_GetTextExtent(WinHandle window, std::u16string_view text) = 0;
  virtual void win_SetFont(WinHandle window, const Font& font) = 0;
  virtual Font win_GetFont(WinHandle window) = 0;
  // Makes the program's icon resource of that number the window's small and
  // large icon; raises the native-call error when the program has no such
  // icon. win_GetIcon answers the number last set, 0 before any.
  virtual void win_SetIcon(WinHandle window, intptr_t iconResource) = 0;
  intptr_t win_GetIcon(WinHandle window) const;

  // DDE: the task window receives e_DDE for connections and executes.
  virtual void dde_Init(std::span<const intptr_t> flags) = 0;
  virtual void dde_RegisterService(std::u16string_view service, bool registerIt) = 0;
  virtual void dde_End() = 0;

  // Every descendant of the window in the order the system enumerates
  // them: each child, then that child's own descendants.
  virtual std::vector<WinHandle> win_GetDescendants(WinHandle window) = 0;
  // The face name of the font the window reports as its own (for the
  // library's windows, one set with win_SetFont); nullopt when it reports
  // none or the font cannot be read.
  virtual std::optional<std::u16string> win_GetReportedFontFace(WinHandle window) = 0;
  // A system-wide hot key of the window: while it is registered, pressing
  // it sends the window e_Native(0x0312, id). False when the system
  // refuses it (another registration holds the key). A second key under
  // the same window and id is kept beside the first.
  virtual bool win_RegisterHotKey(WinHandle window, int id, unsigned modifiers, unsigned virtualKey) = 0;
  // Releases the oldest hot key of the window under id; false when there
  // is none.
  virtual bool win_UnregisterHotKey(WinHandle window, int id) = 0;

 protected:
  struct WindowRecord {
    EventHandler handler;
    intptr_t data = 0;
    int type = 0;
    MenuModel menu;
    Font font;
    intptr_t icon = 0;
  };

  // A record of a new window: its menu read from the term, the default font.
  static std::unique_ptr<WindowRecord> makeRecord(int type, const menu_struct* menu, EventHandler handler,
                                                  intptr_t data);
  // Calls the record's handler. An exception that leaves it goes to the
  // error handler with the window and the event counts as declined.
  std::optional<intptr_t> deliver(WinHandle window, const Event& event);
  WindowRecord* record(WinHandle window);
  // The record of a window of this library; raises the native-call error
  // (function, code 1400: not a window) when there is none.
  WindowRecord& knownRecord(WinHandle window, const char16_t* function);

  std::map<WinHandle, std::unique_ptr<WindowRecord>> windows_;
  std::map<int, intptr_t> attributes_;
  WinHandle taskWindow_ = 0;
  ErrorHandler errorHandler_;
};

// Font a new window starts with.
Font defaultFont();

// The system's form of the library.
std::unique_ptr<Jui> makeSystemJui();

// Raises the native-call error: function, ": error ", code.
[[noreturn]] void raiseNativeCallError(std::u16string_view function, unsigned long code);

}  // namespace ZRK_JUI
