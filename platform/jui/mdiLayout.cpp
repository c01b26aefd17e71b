#include "platform/jui/mdiLayout.h"

namespace ZRK_JUI {

std::vector<Rect> tileLayout(Rect client, size_t n) {
  std::vector<Rect> rects;
  if (n == 0) return rects;
  size_t columns = 1;
  while (columns * columns < n) ++columns;
  intptr_t width = client.right - client.left;
  intptr_t height = client.bottom - client.top;
  size_t placed = 0;
  for (size_t column = 0; column < columns; ++column) {
    size_t rows = (n - placed) / (columns - column);
    intptr_t left = client.left + width * static_cast<intptr_t>(column) / static_cast<intptr_t>(columns);
    intptr_t right = client.left + width * static_cast<intptr_t>(column + 1) / static_cast<intptr_t>(columns);
    for (size_t row = 0; row < rows; ++row) {
      intptr_t top = client.top + height * static_cast<intptr_t>(row) / static_cast<intptr_t>(rows);
      intptr_t bottom = client.top + height * static_cast<intptr_t>(row + 1) / static_cast<intptr_t>(rows);
      rects.push_back({left, top, right, bottom});
    }
    placed += rows;
  }
  return rects;
}

std::vector<Rect> cascadeLayout(Rect client, size_t n, intptr_t step) {
  std::vector<Rect> rects;
  intptr_t width = (client.right - client.left) * 2 / 3;
  intptr_t height = (client.bottom - client.top) * 2 / 3;
  for (size_t i = 0; i < n; ++i) {
    intptr_t offset = step * static_cast<intptr_t>(i);
    rects.push_back({client.left + offset, client.top + offset, client.left + offset + width,
                     client.top + offset + height});
  }
  return rects;
}

}  // namespace ZRK_JUI
