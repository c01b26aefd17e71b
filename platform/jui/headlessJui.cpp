#include "platform/jui/headlessJui.h"

#include <algorithm>

#include "platform/jui/ddeText.h"
#include "platform/jui/eventTranslation.h"
#include "platform/jui/juiError.h"
#include "platform/jui/juiWindow.h"
#include "platform/jui/mdiLayout.h"

namespace ZRK_JUI {

namespace {

constexpr unsigned long invalidWindowHandle = 1400;
constexpr Rect screen{0, 0, 1280, 1024};
constexpr Rect defaultTaskRect{0, 0, 640, 480};
constexpr intptr_t scrollBarSize = 16;
constexpr intptr_t iconWidth = 160;
constexpr intptr_t iconHeight = 24;
constexpr intptr_t cascadeStep = 24;

Rect sizeOnly(Rect outer) { return {0, 0, outer.right - outer.left, outer.bottom - outer.top}; }

Event kindOnly(int kind) {
  Event e;
  e.kind = kind;
  return e;
}

}  // namespace

HeadlessJui::Window& HeadlessJui::known(WinHandle window, const char16_t* function) {
  auto found = tree_.find(window);
  if (found == tree_.end()) raiseNativeCallError(function, invalidWindowHandle);
  return found->second;
}

intptr_t HeadlessJui::jui_GetAttrVal(int attr) {
  switch (attr) {
    case attribute::taskWindow: return static_cast<intptr_t>(taskWindow_);
    case attribute::mdiClient: return static_cast<intptr_t>(mdiClient_);
    case attribute::workspaceColor: return workspaceColor;
    case attribute::verticalScrollWidth:
    case attribute::horizontalScrollHeight: return scrollBarSize;
    case attribute::instanceHandle: return ZRK_JUI::jui_GetAttrVal(attr);
    default: {
      auto found = attributes_.find(attr);
      return found == attributes_.end() ? 0 : found->second;
    }
  }
}

WinHandle HeadlessJui::newWindow(int type, WinHandle parent, Rect outer, std::u16string_view title) {
  WinHandle handle = (lastHandle_ += 4) + 0x100;
  Window& window = tree_[handle];
  window.type = type;
  window.parent = parent;
  window.text = title;
  if (parent != 0) tree_[parent].children.push_back(handle);
  placeWindow(handle, outer);
  window.normalOuter = window.outer;
  return handle;
}

void HeadlessJui::placeWindow(WinHandle handle, Rect outer) {
  Window& window = tree_[handle];
  window.outer = outer;
  Rect client = sizeOnly(outer);
  window.canvas.resize(client.right, client.bottom, windowColor);
}

void HeadlessJui::init(std::span<const intptr_t>, EventHandler handler, const menu_struct* menu,
                       std::u16string_view, std::u16string_view title) {
  WinHandle task = newWindow(winType::task, 0, defaultTaskRect, title);
  windows_[task] = makeRecord(winType::task, menu, std::move(handler), 0);
  taskWindow_ = task;
  active_ = task;
  if (jui_GetAttrVal(attribute::mdiMode) == 1) mdiClient_ = newWindow(0, task, sizeOnly(defaultTaskRect), u"");
  deliver(task, kindOnly(eventKind::e_Create));
  while (tree_.count(task) != 0) {
    if (!posted_.empty()) {
      auto [window, event] = posted_.front();
      posted_.pop_front();
      deliver(window, event);
      continue;
    }
    if (!idle_ || !idle_()) break;
  }
}

WinHandle HeadlessJui::win_Create(int type, Rect rect, std::u16string_view title, const menu_struct* menu,
                                  WinHandle parent, std::span<const intptr_t>, EventHandler handler, intptr_t data) {
  if (parent != 0 && tree_.count(parent) == 0)
    XKWB_runJuiException(juiErrorCode::cannotCreateWindow, u"win_Create: Cannot create window");
  if (type == winType::topLevel && mdiClient_ != 0 && (parent == 0 || parent == taskWindow_)) parent = mdiClient_;
  WinHandle window = newWindow(type, parent, rect, title);
  windows_[window] = makeRecord(type, menu, std::move(handler), data);
  deliver(window, kindOnly(eventKind::e_Create));
  return window;
}

void HeadlessJui::destroyTree(WinHandle window) {
  deliver(window, kindOnly(eventKind::e_Destroy));
  auto found = tree_.find(window);
  if (found == tree_.end()) return;
  std::vector<WinHandle> children = found->second.children;
  for (WinHandle child : children)
    if (tree_.count(child)) destroyTree(child);
  WinHandle parent = tree_[window].parent;
  if (auto p = tree_.find(parent); p != tree_.end()) std::erase(p->second.children, window);
  timers_.stopAll(window);
  std::erase_if(hotKeys_, [&](const HotKey& key) { return key.window == window; });
  std::erase_if(posted_, [&](const auto& entry) { return entry.first == window; });
  tree_.erase(window);
  windows_.erase(window);
  if (focus_ == window) focus_ = 0;
  if (active_ == window) active_ = 0;
  if (window == mdiClient_) mdiClient_ = 0;
  if (window == taskWindow_) taskWindow_ = 0;
}

void HeadlessJui::win_Destroy(WinHandle window) {
  known(window, u"win_Destroy");
  destroyTree(window);
}

std::optional<intptr_t> HeadlessJui::_winSendEvent(WinHandle window, const Event& event) {
  knownRecord(window, u"_winSendEvent");
  return deliver(window, event);
}

void HeadlessJui::win_PostEvent(WinHandle window, const Event& event) {
  knownRecord(window, u"win_PostEvent");
  posted_.emplace_back(window, event);
}

void HeadlessJui::win_SetState(WinHandle handle, std::span<const int> flags) {
  Window& window = known(handle, u"win_SetState");
  for (int flag : flags) {
    switch (flag) {
      case winState::visible: window.visible = true; break;
      case winState::invisible: window.visible = false; break;
      case winState::enabled: window.enabled = true; break;
      case winState::disabled: window.enabled = false; break;
      case winState::maximized:
      case winState::minimized:
      case winState::normal: {
        if (window.sizeState == winState::normal) window.normalOuter = window.outer;
        window.sizeState = flag;
        Rect area = window.parent ? win_GetClientRect(window.parent) : screen;
        Rect outer = flag == winState::maximized  ? area
                     : flag == winState::minimized ? Rect{0, area.bottom - iconHeight, iconWidth, area.bottom}
                                                   : window.normalOuter;
        placeWindow(handle, outer);
        Event size;
        size.kind = eventKind::e_Size;
        size.point = {outer.right - outer.left, outer.bottom - outer.top};
        deliver(handle, size);
        break;
      }
      default: break;
    }
  }
}

std::vector<int> HeadlessJui::win_GetState(WinHandle handle) {
  const Window& window = known(handle, u"win_GetState");
  return {window.visible ? winState::visible : winState::invisible,
          window.enabled ? winState::enabled : winState::disabled, window.sizeState};
}

int HeadlessJui::win_GetType(WinHandle window) {
  WindowRecord* known = record(window);
  return known ? known->type : 0;
}

WinHandle HeadlessJui::win_GetParent(WinHandle handle) {
  const Window& window = known(handle, u"win_GetParent");
  return window.parent ? window.parent : handle;
}

void HeadlessJui::win_SetFocus(WinHandle window) {
  known(window, u"win_SetFocus");
  if (focus_ == window) return;
  WinHandle previous = focus_;
  focus_ = window;
  if (previous) deliver(previous, kindOnly(eventKind::e_LoseFocus));
  deliver(window, kindOnly(eventKind::e_GetFocus));
}

void HeadlessJui::win_SetText(WinHandle window, std::u16string_view text) {
  known(window, u"win_SetText").text = text;
  Event changed;
  changed.kind = eventKind::e_State;
  changed.state = stateText;
  changed.text = text;
  deliver(window, changed);
}
std::u16string HeadlessJui::win_GetText(WinHandle window) { return known(window, u"win_GetText").text; }
Rect HeadlessJui::win_GetClientRect(WinHandle window) { return sizeOnly(known(window, u"win_GetClientRect").outer); }
Rect HeadlessJui::win_GetOuterRect(WinHandle window) { return known(window, u"win_GetOuterRect").outer; }

void HeadlessJui::win_Move(WinHandle window, Rect outer) {
  known(window, u"win_Move");
  placeWindow(window, outer);
  if (window == taskWindow_ && mdiClient_) placeWindow(mdiClient_, sizeOnly(outer));
}

void HeadlessJui::win_Clear(WinHandle window, Rect rect, Color color) {
  known(window, u"win_Clear").canvas.fill(rect, color, false);
}

void HeadlessJui::win_Invalidate(WinHandle window) {
  Event update;
  update.kind = eventKind::e_Update;
  update.rect = win_GetClientRect(window);
  win_PostEvent(window, update);
}

intptr_t HeadlessJui::timer_Set(WinHandle window, unsigned milliseconds) {
  known(window, u"timer_Set");
  return timers_.start(window, milliseconds, now_);
}

void HeadlessJui::timer_Kill(WinHandle window, intptr_t timer) {
  known(window, u"timer_Kill");
  timers_.stop(window, timer);
}

void HeadlessJui::advanceClock(unsigned milliseconds) {
  now_ += milliseconds;
  for (const TimerFiring& firing : timers_.advance(now_)) {
    Event timer;
    timer.kind = eventKind::e_Timer;
    timer.id = firing.id;
    deliver(firing.window, timer);
  }
}

void HeadlessJui::menu_Set(WinHandle window, const menu_struct* menu) {
  knownRecord(window, u"menu_Set").menu = menuOfTerm(menu);
}

void HeadlessJui::menu_Update(WinHandle window) { knownRecord(window, u"menu_Update"); }

bool HeadlessJui::menu_Enable(WinHandle window, intptr_t tag, bool enable) {
  MenuItem* item = findMenuItem(knownRecord(window, u"menu_Enable").menu.items, tag);
  if (item == nullptr) return false;
  item->enabled = enable;
  return true;
}

bool HeadlessJui::menu_Check(WinHandle window, intptr_t tag, bool check) {
  MenuItem* item = findMenuItem(knownRecord(window, u"menu_Check").menu.items, tag);
  if (item == nullptr) return false;
  item->checked = check;
  return true;
}

const MenuModel& HeadlessJui::menu(WinHandle window) { return knownRecord(window, u"menu").menu; }

bool HeadlessJui::chooseMenuItem(WinHandle window, intptr_t tag) {
  MenuItem* item = findMenuItem(knownRecord(window, u"chooseMenuItem").menu.items, tag);
  if (item == nullptr || !item->enabled) return false;
  deliver(window, kindOnly(eventKind::e_InitMenu));
  deliver(window, menuEvent(tag, modifier::c_Nothing));
  return true;
}

std::optional<intptr_t> HeadlessJui::deliverNative(WinHandle window, NativeMessage message) {
  knownRecord(window, u"deliverNative");
  message.window = window;
  std::optional<Event> event = eventOfMessage(message);
  if (!event) return std::nullopt;
  std::optional<intptr_t> result = deliver(window, *event);
  if (result) return result;
  if (event->kind == eventKind::e_CloseRequest && tree_.count(window)) {
    destroyTree(window);
  } else if (event->kind == eventKind::e_KeyDown && record(window)) {
    for (const Accelerator& accelerator : acceleratorsOf(record(window)->menu.items))
      if (accelerator.key == event->key && accelerator.modifiers == event->modifiers) {
        chooseMenuItem(window, accelerator.tag);
        break;
      }
  }
  return result;
}

void HeadlessJui::deliverPosted() {
  while (!posted_.empty()) {
    auto [window, event] = posted_.front();
    posted_.pop_front();
    deliver(window, event);
  }
}

std::vector<WinHandle> HeadlessJui::documents() {
  std::vector<WinHandle> found;
  if (mdiClient_ == 0) return found;
  for (WinHandle child : tree_[mdiClient_].children)
    if (tree_[child].visible && tree_[child].sizeState != winState::minimized) found.push_back(child);
  return found;
}

void HeadlessJui::jui_MoveMDIWindowsTile() {
  if (mdiClient_ == 0) return;
  std::vector<WinHandle> docs = documents();
  std::vector<Rect> rects = tileLayout(win_GetClientRect(mdiClient_), docs.size());
  for (size_t i = 0; i < docs.size(); ++i) {
    tree_[docs[i]].sizeState = winState::normal;
    placeWindow(docs[i], rects[i]);
  }
}

void HeadlessJui::jui_MoveMDIWindowsCascade() {
  if (mdiClient_ == 0) return;
  std::vector<WinHandle> docs = documents();
  std::vector<Rect> rects = cascadeLayout(win_GetClientRect(mdiClient_), docs.size(), cascadeStep);
  for (size_t i = 0; i < docs.size(); ++i) {
    tree_[docs[i]].sizeState = winState::normal;
    placeWindow(docs[i], rects[i]);
  }
}

void HeadlessJui::jui_ArrangeMDIIcons() {
  if (mdiClient_ == 0) return;
  Rect client = win_GetClientRect(mdiClient_);
  intptr_t left = 0;
  for (WinHandle child : tree_[mdiClient_].children) {
    if (tree_[child].sizeState != winState::minimized) continue;
    placeWindow(child, {left, client.bottom - iconHeight, left + iconWidth, client.bottom});
    left += iconWidth;
  }
}

void HeadlessJui::draw_SetPen(WinHandle window, Pen pen) { known(window, u"draw_SetPen").pen = pen; }
void HeadlessJui::draw_SetBrush(WinHandle window, Brush brush) { known(window, u"draw_SetBrush").brush = brush; }

void HeadlessJui::draw_SetDrawMode(WinHandle window, int mode) {
  Window& target = known(window, u"draw_SetDrawMode");
  if (mode == drawMode::invert || mode == drawMode::copy) target.mode = mode;
}

void HeadlessJui::draw_Rect(WinHandle handle, Rect rect) {
  Window& window = known(handle, u"draw_Rect");
  bool invert = window.mode == drawMode::invert;
  if (invert && !window.brush.hollow) {
    window.canvas.fill(rect, 0, true);
    return;
  }
  if (!window.brush.hollow) window.canvas.fill(rect, window.brush.color, false);
  window.canvas.frame(rect, window.pen.width, window.pen.color, invert);
}

void HeadlessJui::draw_Line(WinHandle handle, Point from, Point to) {
  Window& window = known(handle, u"draw_Line");
  window.canvas.line(from, to, window.pen.color, window.mode == drawMode::invert);
}

intptr_t HeadlessJui::fontHeight(WinHandle window) { return knownRecord(window, u"font").font.size * 4 / 3; }

// Each character is a block one cell wide whose bottom edge is the
// baseline: three quarters of the font's height stand above it.
void HeadlessJui::draw_Text(WinHandle handle, intptr_t x, intptr_t y, std::u16string_view text) {
  Window& window = known(handle, u"draw_Text");
  intptr_t height = fontHeight(handle);
  intptr_t cell = height / 2;
  intptr_t ascent = height * 3 / 4;
  for (size_t i = 0; i < text.size(); ++i) {
    intptr_t left = x + cell * static_cast<intptr_t>(i);
    window.canvas.fill({left, y - ascent, left + cell, y}, window.pen.color, window.mode == drawMode::invert);
  }
}

Point HeadlessJui::win_GetTextExtent(WinHandle window, std::u16string_view text) {
  intptr_t height = fontHeight(window);
  return {height / 2 * static_cast<intptr_t>(text.size()), height};
}

void HeadlessJui::win_SetFont(WinHandle window, const Font& font) {
  knownRecord(window, u"win_SetFont").font = font;
  known(window, u"win_SetFont").fontSet = true;
}
Font HeadlessJui::win_GetFont(WinHandle window) { return knownRecord(window, u"win_GetFont").font; }

// A headless program has every icon it asks for: there is nothing to draw.
void HeadlessJui::win_SetIcon(WinHandle window, intptr_t iconResource) {
  knownRecord(window, u"win_SetIcon").icon = iconResource;
}

const Canvas& HeadlessJui::canvas(WinHandle window) { return known(window, u"canvas").canvas; }

void HeadlessJui::dde_Init(std::span<const intptr_t>) { ddeInitialised_ = true; }

void HeadlessJui::dde_RegisterService(std::u16string_view service, bool registerIt) {
  if (!ddeInitialised_) raiseNativeCallError(u"dde_RegisterService", 0x4009);
  if (registerIt)
    services_.emplace(service);
  else
    services_.erase(std::u16string(service));
}

void HeadlessJui::dde_End() {
  ddeInitialised_ = false;
  services_.clear();
}

bool HeadlessJui::ddeConnect(std::u16string_view service, std::u16string_view topic) {
  if (!ddeInitialised_ || services_.count(std::u16string(service)) == 0 || taskWindow_ == 0) return false;
  Event event;
  event.kind = eventKind::e_DDE;
  event.dde = {ddeKind::connect, std::u16string(service), std::u16string(topic), u""};
  return deliver(taskWindow_, event).has_value();
}

bool HeadlessJui::ddeExecute(std::u16string_view topic, std::span<const uint8_t> data) {
  if (!ddeInitialised_ || taskWindow_ == 0) return false;
  Event event;
  event.kind = eventKind::e_DDE;
  event.dde = {ddeKind::execute, u"", std::u16string(topic), ddeCommandText(data)};
  return deliver(taskWindow_, event).has_value();
}

}  // namespace ZRK_JUI
