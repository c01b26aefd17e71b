#include "platform/jui/windows/win32Jui.h"

#include <string>

#include "platform/jui/eventTranslation.h"
#include "platform/jui/juiError.h"
#include "platform/jui/juiWindow.h"

namespace ZRK_JUI {

// The message numbers the translation uses are the system's.
static_assert(nativeMessage::create == WM_CREATE && nativeMessage::paint == WM_PAINT &&
              nativeMessage::close == WM_CLOSE && nativeMessage::keyDown == WM_KEYDOWN &&
              nativeMessage::sysKeyDown == WM_SYSKEYDOWN && nativeMessage::command == WM_COMMAND &&
              nativeMessage::timer == WM_TIMER && nativeMessage::initMenu == WM_INITMENU &&
              nativeMessage::leftButtonDown == WM_LBUTTONDOWN && nativeMessage::mouseWheel == WM_MOUSEWHEEL &&
              nativeMessage::mdiActivate == WM_MDIACTIVATE && nativeMessage::postedEvent == WM_APP &&
              nativeMessage::queryEndSession == WM_QUERYENDSESSION && nativeMessage::endSession == WM_ENDSESSION &&
              nativeMessage::drawItem == WM_DRAWITEM && nativeMessage::measureItem == WM_MEASUREITEM);

namespace {

constexpr wchar_t frameClass[] = L"KWBFrame32";
constexpr wchar_t documentClass[] = L"KWBMDI32";
constexpr wchar_t plainClass[] = L"KWBWindow32";
constexpr UINT firstDocumentId = 0xFF00;

HWND hwndOf(WinHandle window) { return reinterpret_cast<HWND>(window); }
WinHandle handleOf(HWND window) { return reinterpret_cast<WinHandle>(window); }
const wchar_t* wideText(std::u16string_view text, std::u16string& keep) {
  keep = text;
  return reinterpret_cast<const wchar_t*>(keep.c_str());
}

int keyboardModifiers() {
  return (GetKeyState(VK_SHIFT) < 0 ? modifier::c_Shift : 0) | (GetKeyState(VK_CONTROL) < 0 ? modifier::c_Control : 0) |
         (GetKeyState(VK_MENU) < 0 ? modifier::c_Alt : 0);
}

[[noreturn]] void raiseLastError(const char16_t* function) { raiseNativeCallError(function, GetLastError()); }

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* jui = reinterpret_cast<Win32Jui*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    LPARAM parameter = reinterpret_cast<LPARAM>(create->lpCreateParams);
    if (create->dwExStyle & WS_EX_MDICHILD) parameter = reinterpret_cast<MDICREATESTRUCTW*>(parameter)->lParam;
    jui = reinterpret_cast<Win32Jui*>(parameter);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(jui));
    if (jui) jui->adopt(window);
  }
  if (jui == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return jui->handleMessage(window, message, wParam, lParam);
}

void registerClass(const wchar_t* name, HINSTANCE instance, int background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);  // a class already registered stays as it is
}

}  // namespace

DWORD styleOfFlags(int type, std::span<const intptr_t> flags) {
  DWORD style = type == winType::child ? WS_CHILD | WS_VISIBLE : WS_VISIBLE;
  for (intptr_t flag : flags) {
    switch (flag) {
      case wsf::Border: style |= WS_BORDER; break;
      case wsf::SizeBorder: style |= WS_THICKFRAME; break;
      case wsf::Close: style |= WS_SYSMENU; break;
      case wsf::Maximize: style |= WS_MAXIMIZEBOX; break;
      case wsf::Minimize: style |= WS_MINIMIZEBOX; break;
      case wsf::HScroll: style |= WS_HSCROLL; break;
      case wsf::VScroll: style |= WS_VSCROLL; break;
      case wsf::TitleBar: style |= WS_CAPTION; break;
      case wsf::Visible: style |= WS_VISIBLE; break;
      case wsf::Invisible: style &= ~WS_VISIBLE; break;
      case wsf::Disabled: style |= WS_DISABLED; break;
      case wsf::ClipChildren: style |= WS_CLIPCHILDREN; break;
      case wsf::ClipSiblings: style |= WS_CLIPSIBLINGS; break;
      default: break;
    }
  }
  return style;
}

Win32Jui::Win32Jui() : instance_(GetModuleHandleW(nullptr)) {
  registerClass(frameClass, instance_, COLOR_WINDOW);
  registerClass(documentClass, instance_, COLOR_WINDOW);
  registerClass(plainClass, instance_, COLOR_WINDOW);
}

Win32Jui::~Win32Jui() {
  dde_End();
  // Windows still open stop calling this context.
  for (auto& [window, extra] : extras_) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  for (auto& [window, extra] : extras_) {
    if (extra.font) DeleteObject(extra.font);
    if (extra.accelerators) DestroyAcceleratorTable(extra.accelerators);
  }
}

void Win32Jui::adopt(HWND window) {
  Extra& added = extras_[window];
  added.kind = pendingKind_;
  if (pendingRecord_) windows_[handleOf(window)] = std::move(pendingRecord_);
}

Win32Jui::Extra& Win32Jui::extra(WinHandle window, const char16_t* function) {
  auto found = extras_.find(hwndOf(window));
  if (found == extras_.end() || !IsWindow(hwndOf(window))) raiseNativeCallError(function, ERROR_INVALID_WINDOW_HANDLE);
  return found->second;
}

intptr_t Win32Jui::jui_GetAttrVal(int attr) {
  switch (attr) {
    case attribute::taskWindow: return static_cast<intptr_t>(taskWindow_);
    case attribute::mdiClient: return reinterpret_cast<intptr_t>(mdiClient_);
    case attribute::workspaceColor: return static_cast<intptr_t>(GetSysColor(COLOR_APPWORKSPACE));
    case attribute::verticalScrollWidth: return GetSystemMetrics(SM_CXVSCROLL);
    case attribute::horizontalScrollHeight: return GetSystemMetrics(SM_CYHSCROLL);
    case attribute::instanceHandle: return ZRK_JUI::jui_GetAttrVal(attr);
    default: {
      auto found = attributes_.find(attr);
      return found == attributes_.end() ? 0 : found->second;
    }
  }
}

HWND Win32Jui::createWindow(const wchar_t* className, Extra::Kind kind, int type, Rect rect, std::u16string_view title,
                            const menu_struct* menu, HWND parent, DWORD style, EventHandler handler, intptr_t data) {
  std::unique_ptr<WindowRecord> record = makeRecord(type, menu, std::move(handler), data);
  MenuModel model = record->menu;
  HMENU systemMenu = kind == Extra::Kind::document || type == winType::child ? nullptr : systemMenuOf(model, instance_);
  pendingRecord_ = std::move(record);
  pendingKind_ = kind;
  std::u16string keep;
  const wchar_t* text = wideText(title, keep);
  int width = static_cast<int>(rect.right - rect.left), height = static_cast<int>(rect.bottom - rect.top);
  HWND window;
  if (kind == Extra::Kind::document) {
    window = CreateMDIWindowW(className, text, style, static_cast<int>(rect.left), static_cast<int>(rect.top), width,
                              height, mdiClient_, instance_, reinterpret_cast<LPARAM>(this));
  } else {
    window = CreateWindowExW(0, className, text, style, static_cast<int>(rect.left), static_cast<int>(rect.top), width,
                             height, parent, type == winType::child ? nullptr : systemMenu, instance_, this);
  }
  pendingRecord_.reset();
  if (window == nullptr) {
    if (systemMenu) DestroyMenu(systemMenu);
    XKWB_runJuiException(juiErrorCode::cannotCreateWindow, u"win_Create: Cannot create window");
  }
  Extra& created = extras_[window];
  created.menu = systemMenu;
  if (systemMenu) created.accelerators = acceleratorTableOf(acceleratorsOf(model.items));
  return window;
}

WinHandle Win32Jui::win_Create(int type, Rect rect, std::u16string_view title, const menu_struct* menu,
                               WinHandle parent, std::span<const intptr_t> styleFlags, EventHandler handler,
                               intptr_t data) {
  if (parent != 0 && !IsWindow(hwndOf(parent)))
    XKWB_runJuiException(juiErrorCode::cannotCreateWindow, u"win_Create: Cannot create window");
  DWORD style = styleOfFlags(type, styleFlags);
  if (type == winType::topLevel && mdiClient_ != nullptr && (parent == 0 || parent == taskWindow_))
    return handleOf(createWindow(documentClass, Extra::Kind::document, type, rect, title, menu, mdiClient_,
                                 style | WS_CHILD | WS_CLIPSIBLINGS, std::move(handler), data));
  return handleOf(createWindow(plainClass, Extra::Kind::plain, type, rect, title, menu, hwndOf(parent),
                               style | (type == winType::child ? 0 : WS_OVERLAPPEDWINDOW), std::move(handler),
                               data));
}

void Win32Jui::init(std::span<const intptr_t> styleFlags, EventHandler handler, const menu_struct* menu,
                    std::u16string_view, std::u16string_view title) {
  // The frame starts on three quarters of the work area; the handler may
  // move it (the IDE restores its stored rectangle).
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  Rect outer{work.left + 40, work.top + 40, work.left + 40 + (work.right - work.left) * 3 / 4,
             work.top + 40 + (work.bottom - work.top) * 3 / 4};
  HWND task = createWindow(frameClass, Extra::Kind::frame, winType::task, outer, title, menu, nullptr,
                           styleOfFlags(winType::task, styleFlags), std::move(handler), 0);
  MSG message;
  while (IsWindow(task) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (mdiClient_ && TranslateMDISysAccel(mdiClient_, &message)) continue;
    auto found = extras_.find(task);
    if (found != extras_.end() && found->second.accelerators &&
        TranslateAcceleratorW(task, found->second.accelerators, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Jui::forget(HWND window) {
  if (auto keys = hotKeys_.find(window); keys != hotKeys_.end()) {
    for (const HotKey& key : keys->second) UnregisterHotKey(window, key.systemId);
    hotKeys_.erase(keys);
  }
  auto found = extras_.find(window);
  if (found != extras_.end()) {
    if (found->second.font) DeleteObject(found->second.font);
    if (found->second.accelerators) DestroyAcceleratorTable(found->second.accelerators);
    extras_.erase(found);
  }
  windows_.erase(handleOf(window));
  if (window == mdiClient_) mdiClient_ = nullptr;
  if (handleOf(window) == taskWindow_) taskWindow_ = 0;
}

LRESULT Win32Jui::defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = extras_.find(window);
  Extra::Kind kind = found == extras_.end() ? Extra::Kind::plain : found->second.kind;
  if (kind == Extra::Kind::frame) return DefFrameProcW(window, mdiClient_, message, wParam, lParam);
  if (kind == Extra::Kind::document) return DefMDIChildProcW(window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

// No C++ exception may leave a window procedure: the system's frames
// between it and the dispatcher do not unwind. Handlers' exceptions are
// caught where they are called (deliver); this catches the library's own.
LRESULT Win32Jui::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    auto found = extras_.find(window);
    if (found == extras_.end()) return DefWindowProcW(window, message, wParam, lParam);
    Extra& extra = found->second;
    WinHandle handle = handleOf(window);
    switch (message) {
      case WM_CREATE:
        if (extra.kind == Extra::Kind::frame) {
          taskWindow_ = handle;
          if (jui_GetAttrVal(attribute::mdiMode) == 1) {
            CLIENTCREATESTRUCT client{nullptr, firstDocumentId};
            mdiClient_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                         WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                         window, nullptr, instance_, &client);
          }
        }
        break;
      case WM_APP: {
        if (extra.posted.empty()) return 0;
        Event event = std::move(extra.posted.front());
        extra.posted.pop_front();
        deliver(handle, event);
        return 0;
      }
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        extra.paintDC = dc;
        Event update;
        update.kind = eventKind::e_Update;
        update.rect = {paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom};
        deliver(handle, update);
        auto still = extras_.find(window);
        if (still != extras_.end()) still->second.paintDC = nullptr;
        EndPaint(window, &paint);
        return 0;
      }
      case WM_GETFONT:
        // The font set with win_SetFont is the window's own.
        if (extra.font) return reinterpret_cast<LRESULT>(extra.font);
        break;
      case WM_NCDESTROY: {
        LRESULT result = defaultProcessing(window, message, wParam, lParam);
        forget(window);
        return result;
      }
      default: break;
    }
    NativeMessage native;
    native.window = handle;
    native.message = message;
    native.wParam = message == WM_HOTKEY ? hotKeyIdOf(window, wParam) : wParam;
    native.lParam = lParam;
    native.modifiers = keyboardModifiers();
    if (message == WM_MOUSEWHEEL) {
      POINT point{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      ScreenToClient(window, &point);
      native.lParam = static_cast<LPARAM>(makeLParam(point.x, point.y));
    }
    if (message == WM_ERASEBKGND) {
      RECT client;
      GetClientRect(window, &client);
      native.updateRect = {client.left, client.top, client.right, client.bottom};
    }
    if (message == WM_COMMAND && lParam != 0) native.controlType = win_GetType(static_cast<WinHandle>(lParam));
    std::optional<Event> event = eventOfMessage(native);
    std::optional<intptr_t> result;
    if (event) result = deliver(handle, *event);
    if (message == WM_DESTROY && handle == taskWindow_) PostQuitMessage(0);
    if (message == WM_CREATE) return result ? 0 : defaultProcessing(window, message, wParam, lParam);
    if (result) return static_cast<LRESULT>(*result);
    LRESULT processed = defaultProcessing(window, message, wParam, lParam);
    if (message == WM_SETTEXT && processed) {
      Event changed;
      changed.kind = eventKind::e_State;
      changed.state = stateText;
      if (lParam) changed.text = reinterpret_cast<const char16_t*>(lParam);
      deliver(handle, changed);
    }
    return processed;
  } catch (...) {
    if (errorHandler_) {
      try {
        errorHandler_(handleOf(window), std::current_exception());
      } catch (...) {
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Win32Jui::win_Destroy(WinHandle window) {
  Extra& target = extra(window, u"win_Destroy");
  if (target.kind == Extra::Kind::document)
    SendMessageW(mdiClient_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwndOf(window)), 0);
  else if (!DestroyWindow(hwndOf(window)))
    raiseLastError(u"win_Destroy");
}

std::optional<intptr_t> Win32Jui::_winSendEvent(WinHandle window, const Event& event) {
  extra(window, u"_winSendEvent");
  return deliver(window, event);
}

void Win32Jui::win_PostEvent(WinHandle window, const Event& event) {
  Extra& target = extra(window, u"win_PostEvent");
  target.posted.push_back(event);
  if (!PostMessageW(hwndOf(window), WM_APP, 0, 0)) {
    target.posted.pop_back();
    raiseLastError(u"win_PostEvent");
  }
}

void Win32Jui::win_SetState(WinHandle window, std::span<const int> flags) {
  Extra& target = extra(window, u"win_SetState");
  HWND hwnd = hwndOf(window);
  bool document = target.kind == Extra::Kind::document;
  for (int flag : flags) {
    switch (flag) {
      case winState::visible: ShowWindow(hwnd, SW_SHOW); break;
      case winState::invisible: ShowWindow(hwnd, SW_HIDE); break;
      case winState::enabled: EnableWindow(hwnd, TRUE); break;
      case winState::disabled: EnableWindow(hwnd, FALSE); break;
      case winState::maximized:
        if (document)
          SendMessageW(mdiClient_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hwnd), 0);
        else
          ShowWindow(hwnd, SW_MAXIMIZE);
        break;
      case winState::minimized: ShowWindow(hwnd, SW_MINIMIZE); break;
      case winState::normal:
        if (document)
          SendMessageW(mdiClient_, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hwnd), 0);
        else
          ShowWindow(hwnd, SW_RESTORE);
        break;
      default: break;
    }
  }
}

std::vector<int> Win32Jui::win_GetState(WinHandle window) {
  HWND hwnd = hwndOf(window);
  if (!IsWindow(hwnd)) raiseNativeCallError(u"win_GetState", ERROR_INVALID_WINDOW_HANDLE);
  return {IsWindowVisible(hwnd) ? winState::visible : winState::invisible,
          IsWindowEnabled(hwnd) ? winState::enabled : winState::disabled,
          IsZoomed(hwnd) ? winState::maximized : IsIconic(hwnd) ? winState::minimized : winState::normal};
}

int Win32Jui::win_GetType(WinHandle window) {
  if (WindowRecord* known = record(window)) return known->type;
  wchar_t name[32] = {};
  if (!GetClassNameW(hwndOf(window), name, 32)) return 0;
  std::wstring className(name);
  LONG_PTR style = GetWindowLongPtrW(hwndOf(window), GWL_STYLE);
  if (_wcsicmp(name, L"Edit") == 0) return windowType::edit;
  if (_wcsicmp(name, L"Static") == 0) return windowType::text;
  if (_wcsicmp(name, L"ListBox") == 0) return windowType::listBox;
  if (_wcsicmp(name, L"ComboBox") == 0)
    return (style & 3) == CBS_DROPDOWNLIST ? windowType::listButton : windowType::listEdit;
  if (_wcsicmp(name, L"ScrollBar") == 0) return (style & SBS_VERT) ? windowType::vScroll : windowType::hScroll;
  if (_wcsicmp(name, L"Button") == 0) {
    LONG_PTR kind = style & 0xF;
    if (kind == BS_GROUPBOX) return windowType::groupBox;
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) return windowType::radioButton;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE)
      return windowType::checkBox;
    return windowType::pushButton;
  }
  return 0;
}

WinHandle Win32Jui::win_GetParent(WinHandle window) {
  HWND hwnd = hwndOf(window);
  if (!IsWindow(hwnd)) raiseNativeCallError(u"win_GetParent", ERROR_INVALID_WINDOW_HANDLE);
  HWND parent = GetParent(hwnd);
  return parent ? handleOf(parent) : window;
}

void Win32Jui::win_SetFocus(WinHandle window) {
  if (!IsWindow(hwndOf(window))) raiseNativeCallError(u"win_SetFocus", ERROR_INVALID_WINDOW_HANDLE);
  SetFocus(hwndOf(window));
}

WinHandle Win32Jui::win_GetFocus() { return handleOf(GetFocus()); }
WinHandle Win32Jui::win_GetActiveWindow() {
  if (mdiClient_) {
    HWND document = reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0));
    if (document) return handleOf(document);
  }
  return handleOf(GetActiveWindow());
}

void Win32Jui::win_SetText(WinHandle window, std::u16string_view text) {
  std::u16string keep;
  if (!SetWindowTextW(hwndOf(window), wideText(text, keep))) raiseLastError(u"win_SetText");
}

std::u16string Win32Jui::win_GetText(WinHandle window) {
  HWND hwnd = hwndOf(window);
  if (!IsWindow(hwnd)) raiseNativeCallError(u"win_GetText", ERROR_INVALID_WINDOW_HANDLE);
  int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  return zrk::platform::windows::fromWide(text.c_str(), static_cast<size_t>(copied));
}

// LoadIconW gives a shared icon of the module: the system frees it, so the
// window may keep it for as long as it lives.
void Win32Jui::win_SetIcon(WinHandle window, intptr_t iconResource) {
  WindowRecord& known = knownRecord(window, u"win_SetIcon");
  if (iconResource < 1 || iconResource > 0xFFFF) raiseNativeCallError(u"win_SetIcon", ERROR_RESOURCE_NAME_NOT_FOUND);
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(static_cast<WORD>(iconResource)));
  if (icon == nullptr) raiseLastError(u"win_SetIcon");
  SendMessageW(hwndOf(window), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwndOf(window), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  known.icon = iconResource;
}

Rect Win32Jui::win_GetClientRect(WinHandle window) {
  RECT r;
  if (!GetClientRect(hwndOf(window), &r)) raiseLastError(u"win_GetClientRect");
  return {r.left, r.top, r.right, r.bottom};
}

Rect Win32Jui::win_GetOuterRect(WinHandle window) {
  HWND hwnd = hwndOf(window);
  RECT r;
  if (!GetWindowRect(hwnd, &r)) raiseLastError(u"win_GetOuterRect");
  if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

void Win32Jui::win_Move(WinHandle window, Rect outer) {
  if (!MoveWindow(hwndOf(window), static_cast<int>(outer.left), static_cast<int>(outer.top),
                  static_cast<int>(outer.right - outer.left), static_cast<int>(outer.bottom - outer.top), TRUE))
    raiseLastError(u"win_Move");
}

void Win32Jui::win_Invalidate(WinHandle window) {
  if (!InvalidateRect(hwndOf(window), nullptr, TRUE)) raiseLastError(u"win_Invalidate");
}

intptr_t Win32Jui::timer_Set(WinHandle window, unsigned milliseconds) {
  extra(window, u"timer_Set");
  intptr_t id = ++lastTimer_;
  if (!SetTimer(hwndOf(window), static_cast<UINT_PTR>(id), milliseconds, nullptr)) raiseLastError(u"timer_Set");
  return id;
}

void Win32Jui::timer_Kill(WinHandle window, intptr_t timer) {
  extra(window, u"timer_Kill");
  KillTimer(hwndOf(window), static_cast<UINT_PTR>(timer));
}

void Win32Jui::jui_MoveMDIWindowsTile() {
  if (mdiClient_) SendMessageW(mdiClient_, WM_MDITILE, MDITILE_VERTICAL, 0);
}
void Win32Jui::jui_MoveMDIWindowsCascade() {
  if (mdiClient_) SendMessageW(mdiClient_, WM_MDICASCADE, 0, 0);
}
void Win32Jui::jui_ArrangeMDIIcons() {
  if (mdiClient_) SendMessageW(mdiClient_, WM_MDIICONARRANGE, 0, 0);
}

}  // namespace ZRK_JUI
