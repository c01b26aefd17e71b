// The Windows form of the library: windows of the classes "KWBFrame32" (the
// task window, an MDI frame in MDI mode), "KWBMDI32" (MDI documents) and
// "KWBWindow32" (other windows), one window procedure that turns messages
// into events, menus and accelerators built from menu terms, GDI drawing
// and DDEML.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/jui/jui.h"
#include "platform/windows/windowsApi.h"
// (after the system header, which leaves DDEML out)
#include <ddeml.h>

namespace ZRK_JUI {

class Win32Jui : public Jui {
 public:
  Win32Jui();
  ~Win32Jui() override;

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
  WinHandle win_GetFocus() override;
  WinHandle win_GetActiveWindow() override;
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

  // What the system keeps for one window beside its record.
  struct Extra {
    enum class Kind { frame, document, plain } kind = Kind::plain;
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;
    HDC paintDC = nullptr;  // while e_Update is being handled
    Pen pen;
    Brush brush;
    int mode = drawMode::copy;
    HFONT font = nullptr;
    std::deque<Event> posted;
  };

  // The window procedure's work for a window of this context.
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Takes over the record made for the window being created.
  void adopt(HWND window);
  // The DDE callback's work.
  HDDEDATA ddeTransaction(UINT type, HSZ topicOrService1, HSZ topicOrService2, HDDEDATA data);

 private:
  Extra& extra(WinHandle window, const char16_t* function);
  LRESULT defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void forget(HWND window);
  HWND createWindow(const wchar_t* className, Extra::Kind kind, int type, Rect rect, std::u16string_view title,
                    const menu_struct* menu, HWND parent, DWORD style, EventHandler handler, intptr_t data);
  void installMenu(HWND window, Extra& extra, const MenuModel& model);
  std::u16string ddeText(HSZ text);

  HINSTANCE instance_;
  HWND mdiClient_ = nullptr;
  std::unique_ptr<WindowRecord> pendingRecord_;
  Extra::Kind pendingKind_ = Extra::Kind::plain;
  std::map<HWND, Extra> extras_;
  intptr_t lastTimer_ = 0;
  DWORD ddeInstance_ = 0;
  // Hot keys by window, in registration order: the library's id and the
  // system's (the system keeps one key per window and id, so a second key
  // under one id gets an id of its own).
  struct HotKey {
    int id;
    int systemId;
  };
  std::map<HWND, std::vector<HotKey>> hotKeys_;
  // The library's id of a system hot-key id of the window.
  WPARAM hotKeyIdOf(HWND window, WPARAM systemId) const;
};

// The styles of a window of a type with the style flags.
DWORD styleOfFlags(int type, std::span<const intptr_t> flags);

// Menus of the system from menu trees (win32Menus.cpp).
HMENU systemMenuOf(const MenuModel& model, HINSTANCE instance);
HACCEL acceleratorTableOf(const std::vector<Accelerator>& accelerators);

// Drawing tools of a window's settings (win32Drawing.cpp).
HFONT systemFontOf(const Font& font);

}  // namespace ZRK_JUI
