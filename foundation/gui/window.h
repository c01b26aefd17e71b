// The base of the library's window objects over zrkJui: a window's size
// and destroy listeners, a help responder, actions run after the current event (postAction),
// calls delayed by a time with replacement by key (delayCall), handlers of
// raw system messages (addNativeMessageHandler), and the outer rectangle.
//
// A window object serves the events of one zrkJui window: the handler that
// eventHandler gives is the one the window is created with. It takes the
// events its mechanisms need and passes every event on to the handler of
// the object's user, which sees them all except those of its own posted
// actions and delayed calls.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/observable/event1.h"
#include "platform/jui/jui.h"

namespace zrk::gui {

using ZRK_JUI::Event;
using ZRK_JUI::EventHandler;
using ZRK_JUI::Jui;
using ZRK_JUI::Point;
using ZRK_JUI::Rect;
using ZRK_JUI::WinHandle;

// What a native handler gives: a result for the system, or
// defaultNativeHandling() to let the next handler and then the system's
// default processing have the message.
using nativeResult = std::optional<intptr_t>;
inline nativeResult defaultNativeHandling() { return std::nullopt; }
using nativeHandler = std::function<nativeResult(uintptr_t wParam, intptr_t lParam)>;

// The e_User id of posted actions; other users of e_User take other ids.
inline constexpr intptr_t postActionEventId = 0x7A524B01;

class window {
 public:
  explicit window(Jui& jui) : jui_(jui) {}
  virtual ~window() = default;
  window(const window&) = delete;
  window& operator=(const window&) = delete;

  Jui& jui() const { return jui_; }
  // 0 until the window has received its first event.
  WinHandle handle() const { return handle_; }

  // The handler to create the zrkJui window with; user (may be empty)
  // receives every event after this object's own handling.
  EventHandler eventHandler(EventHandler user = nullptr);

  // Told with the client size (width, height) on every e_Size.
  observable::event1<Point>& sizeEvent() { return sizeEvent_; }
  // Told once, when the window is destroyed.
  observable::event1<WinHandle>& destroyEvent() { return destroyEvent_; }
  // Told with the new text whenever the window's text has been set.
  observable::event1<std::u16string>& textEvent() { return textEvent_; }
  // Told when the window gets the keyboard focus.
  observable::event1<WinHandle>& getFocusEvent() { return getFocusEvent_; }

  // Runs action from the message loop after the current event has been
  // handled; actions run in the order they were posted.
  void postAction(std::function<void()> action);
  // Runs action once, milliseconds from now, from the message loop. A
  // pending call of an equal key is dropped: only the last one runs, its
  // time counted from its own delayCall.
  void delayCall(unsigned milliseconds, std::u16string key, std::function<void()> action);
  bool hasPendingCall(const std::u16string& key) const { return delayed_.count(key) != 0; }
  // Handlers of one message are asked in the order they were added, for
  // every event made from that message (e_Native, and the kinds the library
  // translates, such as e_MouseWheel or e_Activate); the first result wins,
  // and when none gives one the event goes on as usual: the window's own
  // handling, the user's handler, then the system's default processing.
  void addNativeMessageHandler(uint32_t message, nativeHandler handler);
  // Asked for the help key (F1 without modifiers): true when it handled the
  // request; false (or none set) lets the key go on to the user's handler
  // and the window's default help.
  void setHelpResponder(std::function<bool()> responder) { helpResponder_ = std::move(responder); }
  // The window's icon: the program's icon resource of that number.
  void setIcon(intptr_t iconResource) { jui_.win_SetIcon(handle_, iconResource); }

  Rect getOuterRect() const { return jui_.win_GetOuterRect(handle_); }
  void setOuterRect(Rect outer) { jui_.win_Move(handle_, outer); }
  void destroy() { jui_.win_Destroy(handle_); }
  // Asks the window to close: a close request, which, when the window's
  // handling declines it, gets the system's default (the window is
  // destroyed).
  void close() { closeWindow(jui_, handle_); }
  static void closeWindow(Jui& jui, WinHandle window);

 private:
  // Gives a result when this object handled the event itself.
  std::optional<std::optional<intptr_t>> handleOwn(const Event& e);
  void dropPendingCalls();

  struct delayedCall {
    intptr_t timer;
    std::function<void()> action;
  };
  Jui& jui_;
  WinHandle handle_ = 0;
  observable::event1<Point> sizeEvent_;
  observable::event1<WinHandle> destroyEvent_;
  observable::event1<std::u16string> textEvent_;
  observable::event1<WinHandle> getFocusEvent_;
  std::deque<std::function<void()>> actions_;
  std::map<std::u16string, delayedCall> delayed_;
  std::map<uint32_t, std::vector<nativeHandler>> nativeHandlers_;
  std::function<bool()> helpResponder_;
};

}  // namespace zrk::gui
