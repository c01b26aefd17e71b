// The headless window system: the library's windows, events, timers, menus
// and drawing without a screen. It is the Linux form of the library and
// serves tests in every build.
//
// Windows are records in a tree; a window's client area is a Canvas the
// size of its rectangle (no frame). Input arrives as system messages that
// the user of the system hands in (deliverNative) and goes through the
// same translation as the Windows form's; the default processing of a
// declined e_CloseRequest destroys the window. Time is a clock that only
// advanceClock moves. The message loop of init delivers posted events and,
// when none is left, asks the idle function for more work; it returns when
// the task window is destroyed or when there is neither a posted event nor
// more work.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/jui/canvas.h"
#include "platform/jui/jui.h"
#include "platform/jui/nativeMessage.h"
#include "platform/jui/timerTable.h"

namespace ZRK_JUI {

class HeadlessJui : public Jui {
 public:
  // The colours the headless system reports.
  static constexpr Color workspaceColor = 0xABABAB;
  static constexpr Color windowColor = 0xFFFFFF;

  void init(std::span<const intptr_t> styleFlags, EventHandler handler, const menu_struct* menu,
            std::u16string_view applicationName, std::u16string_view title) override;
  intptr_t jui_GetAttrVal(int attribute) override;

  WinHandle win_Create(int type, Rect rect, std::u16string_view title, const menu_struct* menu, WinHandle parent,
                       std::span<const intptr_t> styleFlags, EventHandler handler, intptr_t data) override;
  void win_Destroy(WinHandle window) override;
  std::optional<intptr_t> _winSendEvent(WinHandle window, const Event& event) override;
  void win_PostEvent(WinHandle window, const Event& event) override;
  void win_SetState(WinHandle window, std::span<const int> flags) override;
  std::vector<int> win_GetState(WinHandle window) override;
  int win_GetType(WinHandle window) override;
  WinHandle win_GetParent(WinHandle window) override;
  void win_SetFocus(WinHandle window) override;
  WinHandle win_GetFocus() override { return focus_; }
  WinHandle win_GetActiveWindow() override { return active_; }
  void win_SetText(WinHandle window, std::u16string_view text) override;
  std::u16string win_GetText(WinHandle window) override;
  Rect win_GetClientRect(WinHandle window) override;
  Rect win_GetOuterRect(WinHandle window) override;
  void win_Move(WinHandle window, Rect outer) override;
  void win_Clear(WinHandle window, Rect rect, Color color) override;
  void win_Invalidate(WinHandle window) override;

  intptr_t timer_Set(WinHandle window, unsigned milliseconds) override;
  void timer_Kill(WinHandle window, intptr_t timer) override;

  void menu_Set(WinHandle window, const menu_struct* menu) override;
  void menu_Update(WinHandle window) override;
  bool menu_Enable(WinHandle window, intptr_t tag, bool enable) override;
  bool menu_Check(WinHandle window, intptr_t tag, bool check) override;

  void jui_MoveMDIWindowsTile() override;
  void jui_MoveMDIWindowsCascade() override;
  void jui_ArrangeMDIIcons() override;

  void draw_SetPen(WinHandle window, Pen pen) override;
  void draw_SetBrush(WinHandle window, Brush brush) override;
  void draw_SetDrawMode(WinHandle window, int mode) override;
  void draw_Rect(WinHandle window, Rect rect) override;
  void draw_Line(WinHandle window, Point from, Point to) override;
  void draw_Text(WinHandle window, intptr_t x, intptr_t y, std::u16string_view text) override;
  Point win_GetTextExtent(WinHandle window, std::u16string_view text) override;
  void win_SetFont(WinHandle window, const Font& font) override;
  void win_SetIcon(WinHandle window, intptr_t iconResource) override;
  Font win_GetFont(WinHandle window) override;

  void dde_Init(std::span<const intptr_t> flags) override;
  void dde_RegisterService(std::u16string_view service, bool registerIt) override;
  void dde_End() override;

  std::vector<WinHandle> win_GetDescendants(WinHandle window) override;
  std::optional<std::u16string> win_GetReportedFontFace(WinHandle window) override;
  bool win_RegisterHotKey(WinHandle window, int id, unsigned modifiers, unsigned virtualKey) override;
  bool win_UnregisterHotKey(WinHandle window, int id) override;

  // --- The headless system's user: input, time, the loop's idle work.

  // Delivers a system message to the window as the system would: the
  // event it becomes goes to the handler; a menu command chosen by its
  // accelerator (e_KeyDown of an accelerator's key and modifiers, declined
  // by the handler) becomes e_InitMenu and e_Menu. Gives the handler's
  // result.
  std::optional<intptr_t> deliverNative(WinHandle window, NativeMessage message);
  // Chooses a menu item as the user would: e_InitMenu, then e_Menu(tag, 0)
  // when the tag is on the window's menu and enabled; false otherwise.
  bool chooseMenuItem(WinHandle window, intptr_t tag);
  // Moves the clock on and delivers the timers' events due by then.
  void advanceClock(unsigned milliseconds);
  // Work the loop asks for when no posted event is left; returning false
  // ends the loop.
  void setIdle(std::function<bool()> idle) { idle_ = std::move(idle); }
  // Delivers the posted events, oldest first, until none is left.
  void deliverPosted();
  // A DDE client: whether the task window accepts a conversation with a
  // registered service, and whether it handles an execute (the data
  // copied by its length).
  bool ddeConnect(std::u16string_view service, std::u16string_view topic);
  bool ddeExecute(std::u16string_view topic, std::span<const uint8_t> data);

  const Canvas& canvas(WinHandle window);
  const MenuModel& menu(WinHandle window);
  bool exists(WinHandle window) const { return windows_.count(window) != 0; }

  // A registered hot key, in registration order.
  struct HotKey {
    WinHandle window = 0;
    int id = 0;
    unsigned modifiers = 0;
    unsigned virtualKey = 0;
    bool operator==(const HotKey&) const = default;
  };
  const std::vector<HotKey>& hotKeys() const { return hotKeys_; }
  // Presses a key with modifiers as the user would: a registered hot key
  // sends its window e_Native(0x0312, id, modifiers | key << 16). False
  // when no registration holds the key.
  bool pressHotKey(unsigned modifiers, unsigned virtualKey);

 private:
  struct Window {
    int type = 0;
    WinHandle parent = 0;
    std::vector<WinHandle> children;
    std::u16string text;
    Rect outer;
    bool visible = true;
    bool enabled = true;
    int sizeState = winState::normal;
    Rect normalOuter;
    Pen pen;
    Brush brush;
    int mode = drawMode::copy;
    Canvas canvas;
    bool fontSet = false;
  };
  Window& known(WinHandle window, const char16_t* function);
  WinHandle newWindow(int type, WinHandle parent, Rect outer, std::u16string_view title);
  void destroyTree(WinHandle window);
  void placeWindow(WinHandle window, Rect outer);
  std::vector<WinHandle> documents();
  intptr_t fontHeight(WinHandle window);

  std::map<WinHandle, Window> tree_;
  std::deque<std::pair<WinHandle, Event>> posted_;
  TimerTable timers_;
  uint64_t now_ = 0;
  WinHandle lastHandle_ = 0;
  WinHandle focus_ = 0;
  WinHandle active_ = 0;
  WinHandle mdiClient_ = 0;
  std::function<bool()> idle_;
  bool ddeInitialised_ = false;
  std::set<std::u16string> services_;
  std::vector<HotKey> hotKeys_;
};

}  // namespace ZRK_JUI
