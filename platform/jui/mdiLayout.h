// Where the headless MDI client puts its documents when they are tiled or
// cascaded.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/jui/juiEvent.h"

namespace ZRK_JUI {

// n rectangles that cover the client area without overlap: columns of
// equal width (as many as the square root of n, rounded up), each split
// into rows of equal height; extra pixels go to the last column and row.
std::vector<Rect> tileLayout(Rect client, size_t n);

// n rectangles of two thirds of the client area, each one step right of and
// below the one before.
std::vector<Rect> cascadeLayout(Rect client, size_t n, intptr_t step);

}  // namespace ZRK_JUI
