#include "ide/shell/Form/messageForm/messageWindowLayout.h"

namespace zrk::ide {
namespace {

constexpr intptr_t margin = 4;
constexpr std::u16string_view section = u"messageWin";

}  // namespace

messageWindowAnchors readAnchors(const registryUserInfo& settings) {
  auto anchor = [&settings](std::u16string_view name, bool byDefault) {
    return settings._getSettingsAsBoolean(section, name, byDefault ? 1 : 0) != 0;
  };
  return {anchor(u"moveToLeft", false), anchor(u"moveToTop", false), anchor(u"moveToRight", true),
          anchor(u"moveToBottom", true)};
}

std::pair<intptr_t, intptr_t> getCoordinates(bool lowAnchor, bool highAnchor, intptr_t low, intptr_t high,
                                             intptr_t max) {
  if (lowAnchor && highAnchor) return {margin, max - margin};
  if (lowAnchor) return {margin, margin + (high - low)};
  if (highAnchor) return {max - margin - (high - low), max - margin};
  return {low, high};
}

ZRK_JUI::Rect relayout(const messageWindowAnchors& anchors, ZRK_JUI::Rect outer, intptr_t width, intptr_t height) {
  auto [left, right] = getCoordinates(anchors.left, anchors.right, outer.left, outer.right, width);
  auto [top, bottom] = getCoordinates(anchors.top, anchors.bottom, outer.top, outer.bottom, height);
  return {left, top, right, bottom};
}

}  // namespace zrk::ide
