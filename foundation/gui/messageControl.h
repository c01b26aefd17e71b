// The message control: a read-only Scintilla view that is an output stream
// (what is written is appended at the end and shown), keeps at most a
// given number of lines (the oldest go), tells its zoom level's changes
// (zoomEvent, once per change), takes a font, and can fill its parent's
// client area whatever its size (dockFill). Win64 only.
#pragma once

#include <memory>

#include "foundation/gui/scintillaView.h"
#include "foundation/observable/event1.h"
#include "foundation/program/outputStream.h"

namespace zrk::gui {

class messageControl : public program::outputStream {
 public:
  messageControl(window& parent, int id, Rect rect);
  ~messageControl() override;

  void write(std::u16string_view text) override;
  // Keeps at most limit lines (a line being the text up to and with its
  // new line; an unfinished last line counts as one); 0: no limit.
  void setLines(unsigned limit);
  std::u16string text() const { return view_.text(); }

  int zoomLevel() const;
  void setZoomLevel(int level);
  observable::event1<int>& zoomEvent() { return shared_->zoomEvent; }

  void setFont(const ZRK_JUI::Font& font);
  // Follows the parent's client size from now on.
  void dockFill();

  const scintillaView& view() const { return view_; }

 private:
  struct shared {
    observable::event1<int> zoomEvent;
  };
  void trimLines();

  window& parent_;
  scintillaView view_;
  unsigned limit_ = 0;
  std::shared_ptr<shared> shared_ = std::make_shared<shared>();
  std::optional<observable::event1<Point>::listenerId> docking_;
};

}  // namespace zrk::gui
