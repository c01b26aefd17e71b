#include "foundation/gui/window.h"

namespace zrk::gui {

using namespace ZRK_JUI::eventKind;

EventHandler window::eventHandler(EventHandler user) {
  return [this, user = std::move(user)](WinHandle w, const Event& e) -> std::optional<intptr_t> {
    if (handle_ == 0) handle_ = w;
    if (auto own = handleOwn(e)) return *own;
    return user ? user(w, e) : std::nullopt;
  };
}

std::optional<std::optional<intptr_t>> window::handleOwn(const Event& e) {
  if (auto found = nativeHandlers_.find(e.message); e.message != 0 && found != nativeHandlers_.end()) {
    auto handlers = found->second;  // a handler may add others
    for (const auto& handler : handlers)
      if (auto result = handler(e.wParam, e.lParam)) return std::optional<intptr_t>(*result);
  }
  switch (e.kind) {
    case e_User:
      if (e.id != postActionEventId || actions_.empty()) break;
      {
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action();
      }
      return std::optional<intptr_t>(0);
    case e_Timer:
      for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
        if (it->second.timer != e.id) continue;
        jui_.timer_Kill(handle_, e.id);
        auto action = std::move(it->second.action);
        delayed_.erase(it);
        action();
        return std::optional<intptr_t>(0);
      }
      break;
    case e_KeyDown:
      if (!helpResponder_ || e.key != ZRK_JUI::keyCode::k_f1 || e.modifiers != ZRK_JUI::modifier::c_Nothing) break;
      if (!helpResponder_()) break;
      return std::optional<intptr_t>(0);
    case e_Size:
      sizeEvent_.notify(e.point);
      break;
    case e_State:
      if (e.state == ZRK_JUI::stateText) textEvent_.notify(e.text);
      break;
    case e_GetFocus:
      getFocusEvent_.notify(handle_);
      break;
    case e_Destroy:
      dropPendingCalls();
      destroyEvent_.notify(handle_);
      break;
  }
  return std::nullopt;
}

void window::postAction(std::function<void()> action) {
  actions_.push_back(std::move(action));
  jui_.win_PostEvent(handle_, ZRK_JUI::userEvent(postActionEventId, 0));
}

void window::delayCall(unsigned milliseconds, std::u16string key, std::function<void()> action) {
  if (auto pending = delayed_.find(key); pending != delayed_.end()) {
    jui_.timer_Kill(handle_, pending->second.timer);
    delayed_.erase(pending);
  }
  intptr_t timer = jui_.timer_Set(handle_, milliseconds);
  delayed_.emplace(std::move(key), delayedCall{timer, std::move(action)});
}

void window::addNativeMessageHandler(uint32_t message, nativeHandler handler) {
  nativeHandlers_[message].push_back(std::move(handler));
}

void window::closeWindow(Jui& jui, WinHandle window) {
  Event request;
  request.kind = ZRK_JUI::eventKind::e_CloseRequest;
  if (!jui._winSendEvent(window, request)) jui.win_Destroy(window);
}

void window::dropPendingCalls() {
  // The system ends a destroyed window's timers itself.
  delayed_.clear();
  actions_.clear();
}

}  // namespace zrk::gui
