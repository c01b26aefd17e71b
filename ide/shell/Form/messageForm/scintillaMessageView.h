// The GUI library's message control (a read-only Scintilla view) as the
// Messages window's control. Win64 only, as the control is.
#pragma once

#include "foundation/gui/messageControl.h"
#include "ide/shell/Form/messageForm/messageView.h"

namespace zrk::ide {

class scintillaMessageView : public messageView {
 public:
  // The control's window id.
  static constexpr int controlId = 1000;

  scintillaMessageView(gui::window& parent, gui::Rect rect) : control_(parent, controlId, rect) { control_.dockFill(); }

  void write(std::u16string_view text) override { control_.write(text); }
  void setLines(unsigned limit) override { control_.setLines(limit); }
  int zoomLevel() const override { return control_.zoomLevel(); }
  void setZoomLevel(int level) override { control_.setZoomLevel(level); }
  observable::event1<int>& zoomEvent() override { return control_.zoomEvent(); }
  void setFont(const ZRK_JUI::Font& font) override { control_.setFont(font); }

  gui::messageControl& control() { return control_; }

  static std::unique_ptr<messageView> make(gui::window& parent, gui::Rect rect) {
    return std::make_unique<scintillaMessageView>(parent, rect);
  }

 private:
  gui::messageControl control_;
};

}  // namespace zrk::ide
