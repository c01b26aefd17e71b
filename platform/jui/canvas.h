// The pixels of a headless window's client area, and the drawing of the
// library's basics on them: fills, borders, lines, in copy or invert mode.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/jui/juiEvent.h"

namespace ZRK_JUI {

class Canvas {
 public:
  void resize(intptr_t width, intptr_t height, Color background);
  intptr_t width() const { return width_; }
  intptr_t height() const { return height_; }
  // The colour at a point; 0 outside.
  Color pixel(intptr_t x, intptr_t y) const;

  // Every operation is clipped to the canvas. Invert turns each pixel it
  // touches into its complement, whatever the colour.
  void fill(Rect rect, Color color, bool invert);
  void frame(Rect rect, intptr_t width, Color color, bool invert);
  // A line from one point up to, without, the other.
  void line(Point from, Point to, Color color, bool invert);

 private:
  void plot(intptr_t x, intptr_t y, Color color, bool invert);
  intptr_t width_ = 0;
  intptr_t height_ = 0;
  std::vector<Color> pixels_;
};

}  // namespace ZRK_JUI
