// A form window: a top-level window of the library made from settings
// given before it is shown (title, font, rectangle, decoration, border,
// state flags) and changed afterwards as well. Its rectangle is in dialog
// units (a new form's unit: the dialog font's average character cell, 4
// units across and 8 down) or in pixels. A close responder decides whether
// a close request closes the form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/gui/window.h"

namespace zrk::gui {

enum class coordinateUnit { pixelUnit, dialogBaseUnit };

// The frame's buttons and title bar.
enum class decoration { none, titleBar, titleBarClose, titleBarCloseMinMax };
enum class border { none, thin, sizing };

class formWindow : public window {
 public:
  // parent 0: a form of its own.
  formWindow(Jui& jui, WinHandle parent) : window(jui), parent_(parent) {}

  void setUnit(coordinateUnit unit) { unit_ = unit; }
  coordinateUnit unit() const { return unit_; }

  void setTitle(std::u16string title);
  void setFont(ZRK_JUI::Font font);
  // The outer rectangle in the form's unit (relative to the parent's
  // client area, or the screen for a form of its own).
  void setRect(Rect rect);
  Rect getRect() const;
  void setDecoration(decoration d) { decoration_ = d; }
  void setBorder(border b) { border_ = b; }
  // wsf_ state flags (Visible, Invisible, Disabled...) for the creation;
  // after it, win_SetState's.
  void setStateFlags(std::vector<intptr_t> flags);
  // Answers whether a close request (the frame's close button, Alt+F4)
  // closes the form; none set: it closes.
  void setCloseResponder(std::function<bool()> responder) { closeResponder_ = std::move(responder); }

  // Creates the window (once); user receives its events after this
  // object's handling. Raises the library's error 6306 when the system
  // makes no window.
  void show(EventHandler user = nullptr);
  bool isShown() const { return handle() != 0; }
  WinHandle getParent() const { return parent_; }

  // The style flags the window is created with.
  std::vector<intptr_t> styleFlags() const;

 private:
  Rect toPixels(Rect r) const;
  Rect fromPixels(Rect r) const;

  WinHandle parent_;
  coordinateUnit unit_ = coordinateUnit::dialogBaseUnit;
  std::u16string title_;
  std::optional<ZRK_JUI::Font> font_;
  Rect rect_{0, 0, 200, 100};  // in pixels
  decoration decoration_ = decoration::titleBarClose;
  border border_ = border::sizing;
  std::vector<intptr_t> stateFlags_;
  std::function<bool()> closeResponder_;
};

}  // namespace zrk::gui
