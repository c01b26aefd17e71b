#include "foundation/gui/messageControl.h"

#include <Scintilla.h>

#include "foundation/ustring.h"

namespace zrk::gui {
namespace {

// The system's message by which a control tells its parent of a change;
// its lParam points at the control's notification (an NMHDR first).
constexpr uint32_t notifyMessage = 0x004E;

}  // namespace

messageControl::messageControl(window& parent, int id, Rect rect) : parent_(parent), view_(parent, id, rect) {
  view_.send(SCI_SETREADONLY, 1);
  view_.send(SCI_SETUNDOCOLLECTION, 0);
  // The handler outlives no control: it reaches the event through a weak
  // reference and checks that the notice is this control's.
  std::weak_ptr<shared> weak = shared_;
  uintptr_t control = view_.handle();
  parent.addNativeMessageHandler(notifyMessage, [weak, control, this](uintptr_t, intptr_t lParam) {
    const auto* notice = reinterpret_cast<const SCNotification*>(lParam);
    auto alive = weak.lock();
    if (!alive || !notice || reinterpret_cast<uintptr_t>(notice->nmhdr.hwndFrom) != control ||
        notice->nmhdr.code != SCN_ZOOM)
      return defaultNativeHandling();
    alive->zoomEvent.notify(zoomLevel());
    return nativeResult(0);
  });
}

messageControl::~messageControl() {
  if (docking_) parent_.sizeEvent().removeListener(*docking_);
}

void messageControl::write(std::u16string_view text) {
  std::string bytes = toUtf8Lossy(text);
  view_.send(SCI_SETREADONLY, 0);
  view_.send(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<intptr_t>(bytes.data()));
  trimLines();
  view_.send(SCI_SETREADONLY, 1);
  view_.send(SCI_DOCUMENTEND);
}

void messageControl::setLines(unsigned limit) {
  limit_ = limit;
  view_.send(SCI_SETREADONLY, 0);
  trimLines();
  view_.send(SCI_SETREADONLY, 1);
}

void messageControl::trimLines() {
  if (limit_ == 0) return;
  intptr_t lines = view_.send(SCI_GETLINECOUNT);
  // After a final new line the control counts an empty line, which is none.
  if (view_.send(SCI_GETLENGTH) == view_.send(SCI_POSITIONFROMLINE, static_cast<uintptr_t>(lines - 1))) --lines;
  if (lines <= static_cast<intptr_t>(limit_)) return;
  intptr_t cut = view_.send(SCI_POSITIONFROMLINE, static_cast<uintptr_t>(lines - limit_));
  view_.send(SCI_DELETERANGE, 0, cut);
}

int messageControl::zoomLevel() const { return static_cast<int>(view_.send(SCI_GETZOOM)); }

void messageControl::setZoomLevel(int level) { view_.send(SCI_SETZOOM, static_cast<uintptr_t>(level)); }

void messageControl::setFont(const ZRK_JUI::Font& font) {
  std::string face = toUtf8Lossy(font.face);
  view_.send(SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<intptr_t>(face.c_str()));
  view_.send(SCI_STYLESETSIZE, STYLE_DEFAULT, font.size);
  view_.send(SCI_STYLESETBOLD, STYLE_DEFAULT, (font.styles & ZRK_JUI::fontStyle::bold) != 0);
  view_.send(SCI_STYLESETITALIC, STYLE_DEFAULT, (font.styles & ZRK_JUI::fontStyle::italic) != 0);
  view_.send(SCI_STYLECLEARALL);
}

void messageControl::dockFill() {
  if (docking_) return;
  Rect client = parent_.jui().win_GetClientRect(parent_.handle());
  view_.move({0, 0, client.right - client.left, client.bottom - client.top});
  docking_ = parent_.sizeEvent().addListener([this](const Point& size) { view_.move({0, 0, size.x, size.y}); });
}

}  // namespace zrk::gui
