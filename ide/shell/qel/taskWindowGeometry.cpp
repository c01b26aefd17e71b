#include "ide/shell/qel/taskWindowGeometry.h"

namespace zrk::ide::shell::qel {

namespace {

constexpr std::u16string_view rectangleValue = u"taskWinRCT";
constexpr std::u16string_view maximizedValue = u"";

}  // namespace

taskWindowGeometry::taskWindowGeometry(gui::applicationWindow& frame, sectionSettings& settings)
    : frame_(frame), settings_(settings) {}

void taskWindowGeometry::restoreTaskWinSize() {
  if (std::optional<ZRK_JUI::Rect> rect = terms_.rectangleOf(settings_.readText(rectangleValue, u"")))
    frame_.setOuterRect(*rect);
  bool maximized = settings_.readNumber(maximizedValue, 1) == 1;
  frame_.postAction([this, maximized] {
    frame_.setMaximized(maximized);
    isMaximized_ = maximized;
  });
}

void taskWindowGeometry::saveTaskWinSize() {
  if (!isMaximized_ || frame_.isMinimized()) return;
  bool maximized = frame_.isMaximized();
  isMaximized_ = maximized;
  if (maximized) {
    settings_.writeNumber(maximizedValue, 1);
    return;
  }
  settings_.writeText(rectangleValue, terms_.rectangleText(frame_.getOuterRect()));
  settings_.writeNumber(maximizedValue, 0);
}

}  // namespace zrk::ide::shell::qel
