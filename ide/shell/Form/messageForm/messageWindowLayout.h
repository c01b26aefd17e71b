// Where the Messages window goes when the frame's client area changes
// size: each edge anchored in the settings ("moveToLeft", "moveToTop",
// "moveToRight", "moveToBottom" of section "messageWin") keeps 4 pixels
// from the client area's edge; one anchor on an axis moves the window
// keeping its size, two stretch it, none leave it where the user put it.
#pragma once

#include <utility>

#include "ide/shell/registryuser/registryUserInfo.h"
#include "platform/jui/juiEvent.h"

namespace zrk::ide {

struct messageWindowAnchors {
  bool left = false;
  bool top = false;
  bool right = true;
  bool bottom = true;
};

// The four anchors as stored: 10 reads false, 0 or absent the default,
// any other number true.
messageWindowAnchors readAnchors(const registryUserInfo& settings);

// The new low and high coordinates of one axis for the window's low and
// high coordinates and the client area's extent max on that axis.
std::pair<intptr_t, intptr_t> getCoordinates(bool lowAnchor, bool highAnchor, intptr_t low, intptr_t high,
                                             intptr_t max);

// The window's new outer rectangle in a client area of width by height.
ZRK_JUI::Rect relayout(const messageWindowAnchors& anchors, ZRK_JUI::Rect outer, intptr_t width, intptr_t height);

}  // namespace zrk::ide
