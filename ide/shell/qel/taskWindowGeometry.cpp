#include "ide/shell/qel/taskWindowGeometry.h"

#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

namespace zrk::ide::shell::qel {

namespace {

constexpr std::u16string_view rectangleValue = u"taskWinRCT";
constexpr std::u16string_view maximizedValue = u"";

}  // namespace

using namespace ZRK::RunTime;

taskWindowGeometry::taskWindowGeometry(gui::applicationWindow& frame, sectionSettings& settings)
    : frame_(frame), settings_(settings) {
  builder::ArgumentType integer = builder::staticType(types_.integerLibrary(4));
  rct_ = types_.library(types_.structureType(u"rct", types_.scope(u"juiDomains"),
                                             builder::Functor{u"rct", {integer, integer, integer, integer}}));
}

std::u16string taskWindowGeometry::rectangleText(ZRK_JUI::Rect r) {
  auto word = [](intptr_t v) { return static_cast<descriptors::Term>(static_cast<uint32_t>(v)); };
  return ZRK::Kernel::raisingAsException([&] {
    return std::u16string(
        termToString(rct_, builder::structureTerm(rct_, {word(r.left), word(r.top), word(r.right), word(r.bottom)})));
  });
}

std::optional<ZRK_JUI::Rect> taskWindowGeometry::rectangleOf(std::u16string_view text) {
  std::optional<descriptors::Term> term = tryTermFromString(rct_, text);
  if (!term) return std::nullopt;
  const auto* words = reinterpret_cast<const descriptors::Word*>(*term);
  auto field = [&](int i) { return static_cast<intptr_t>(static_cast<int32_t>(static_cast<uint32_t>(words[i]))); };
  return ZRK_JUI::Rect{field(0), field(1), field(2), field(3)};
}

void taskWindowGeometry::restoreTaskWinSize() {
  if (std::optional<ZRK_JUI::Rect> rect = rectangleOf(settings_.readText(rectangleValue, u"")))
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
  settings_.writeText(rectangleValue, rectangleText(frame_.getOuterRect()));
  settings_.writeNumber(maximizedValue, 0);
}

}  // namespace zrk::ide::shell::qel
