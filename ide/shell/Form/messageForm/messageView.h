// What the Messages window needs of its text control: an output stream
// whose text is shown, a line limit, a zoom level of its own with an event
// told when it changes, and a font. The GUI library's message control is
// one (scintillaMessageView, win64); tests use a stand-in.
#pragma once

#include <functional>
#include <memory>

#include "foundation/gui/window.h"
#include "foundation/observable/event1.h"
#include "foundation/program/outputStream.h"

namespace zrk::ide {

class messageView : public program::outputStream {
 public:
  // Keeps at most limit lines, dropping the oldest; 0: no limit.
  virtual void setLines(unsigned limit) = 0;
  virtual int zoomLevel() const = 0;
  virtual void setZoomLevel(int level) = 0;
  // Told with the new level whenever it changes.
  virtual observable::event1<int>& zoomEvent() = 0;
  virtual void setFont(const ZRK_JUI::Font& font) = 0;
};

// Makes the control as a child of parent at rect (pixels), filling the
// parent's client area from then on.
using messageViewFactory = std::function<std::unique_ptr<messageView>(gui::window& parent, gui::Rect rect)>;

}  // namespace zrk::ide
