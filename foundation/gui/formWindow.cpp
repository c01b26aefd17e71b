#include "foundation/gui/formWindow.h"

#include "platform/jui/dialogUnits.h"

namespace zrk::gui {

namespace wsf = ZRK_JUI::wsf;

Rect formWindow::toPixels(Rect r) const {
  if (unit_ == coordinateUnit::pixelUnit) return r;
  auto base = ZRK_JUI::dialogBaseUnits();
  return {r.left * base.width / 4, r.top * base.height / 8, r.right * base.width / 4, r.bottom * base.height / 8};
}

Rect formWindow::fromPixels(Rect r) const {
  if (unit_ == coordinateUnit::pixelUnit) return r;
  auto base = ZRK_JUI::dialogBaseUnits();
  return {r.left * 4 / base.width, r.top * 8 / base.height, r.right * 4 / base.width, r.bottom * 8 / base.height};
}

void formWindow::setTitle(std::u16string title) {
  title_ = std::move(title);
  if (isShown()) jui().win_SetText(handle(), title_);
}

void formWindow::setFont(ZRK_JUI::Font font) {
  font_ = std::move(font);
  if (isShown()) jui().win_SetFont(handle(), *font_);
}

void formWindow::setRect(Rect rect) {
  rect_ = toPixels(rect);
  if (isShown()) setOuterRect(rect_);
}

Rect formWindow::getRect() const { return fromPixels(isShown() ? getOuterRect() : rect_); }

void formWindow::setStateFlags(std::vector<intptr_t> flags) {
  stateFlags_ = std::move(flags);
  if (!isShown()) return;
  std::vector<int> states(stateFlags_.begin(), stateFlags_.end());
  jui().win_SetState(handle(), states);
}

std::vector<intptr_t> formWindow::styleFlags() const {
  std::vector<intptr_t> flags;
  switch (decoration_) {
    case decoration::titleBarCloseMinMax:
      flags.insert(flags.end(), {wsf::Maximize, wsf::Minimize});
      [[fallthrough]];
    case decoration::titleBarClose:
      flags.push_back(wsf::Close);
      [[fallthrough]];
    case decoration::titleBar:
      flags.push_back(wsf::TitleBar);
      break;
    case decoration::none:
      break;
  }
  if (border_ == border::thin) flags.push_back(wsf::Border);
  if (border_ == border::sizing) flags.push_back(wsf::SizeBorder);
  flags.insert(flags.end(), stateFlags_.begin(), stateFlags_.end());
  return flags;
}

void formWindow::show(EventHandler user) {
  if (isShown()) return;
  auto withClose = [this, user = std::move(user)](WinHandle w, const Event& e) -> std::optional<intptr_t> {
    // A declined close request closes the window; a handled one keeps it.
    if (e.kind == ZRK_JUI::eventKind::e_CloseRequest && closeResponder_ && !closeResponder_()) return 0;
    return user ? user(w, e) : std::nullopt;
  };
  auto flags = styleFlags();
  jui().win_Create(ZRK_JUI::winType::topLevel, rect_, title_, nullptr, parent_, flags,
                   eventHandler(std::move(withClose)), 0);
  if (font_) jui().win_SetFont(handle(), *font_);
}

}  // namespace zrk::gui
