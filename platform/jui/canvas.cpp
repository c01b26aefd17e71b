#include "platform/jui/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace ZRK_JUI {

void Canvas::resize(intptr_t width, intptr_t height, Color background) {
  width_ = std::max<intptr_t>(width, 0);
  height_ = std::max<intptr_t>(height, 0);
  pixels_.assign(static_cast<size_t>(width_ * height_), background);
}

Color Canvas::pixel(intptr_t x, intptr_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Canvas::plot(intptr_t x, intptr_t y, Color color, bool invert) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Color& target = pixels_[static_cast<size_t>(y * width_ + x)];
  target = invert ? (~target & 0xFFFFFFu) : color;
}

void Canvas::fill(Rect rect, Color color, bool invert) {
  intptr_t left = std::max<intptr_t>(rect.left, 0), right = std::min(rect.right, width_);
  intptr_t top = std::max<intptr_t>(rect.top, 0), bottom = std::min(rect.bottom, height_);
  for (intptr_t y = top; y < bottom; ++y)
    for (intptr_t x = left; x < right; ++x) plot(x, y, color, invert);
}

void Canvas::frame(Rect rect, intptr_t width, Color color, bool invert) {
  if (width <= 0 || rect.right <= rect.left || rect.bottom <= rect.top) return;
  intptr_t w = std::min({width, (rect.right - rect.left + 1) / 2, (rect.bottom - rect.top + 1) / 2});
  fill({rect.left, rect.top, rect.right, rect.top + w}, color, invert);
  fill({rect.left, rect.bottom - w, rect.right, rect.bottom}, color, invert);
  fill({rect.left, rect.top + w, rect.left + w, rect.bottom - w}, color, invert);
  fill({rect.right - w, rect.top + w, rect.right, rect.bottom - w}, color, invert);
}

void Canvas::line(Point from, Point to, Color color, bool invert) {
  intptr_t dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  intptr_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  intptr_t error = dx + dy;
  intptr_t x = from.x, y = from.y;
  while (x != to.x || y != to.y) {
    plot(x, y, color, invert);
    intptr_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace ZRK_JUI
