#include "disassembler/applicationBounds.h"

#include "platform/applicationAddressRange.h"

namespace zrk::opcodeLens {

namespace {

ApplicationBounds systemApplicationBounds() {
  zrk::platform::ApplicationAddressRange range = zrk::platform::applicationAddressRange();
  return {static_cast<int64_t>(range.lowest), static_cast<int64_t>(range.highest)};
}

const ApplicationBounds capturedAtLoad = systemApplicationBounds();

}  // namespace

const ApplicationBounds& applicationBounds() { return capturedAtLoad; }

}  // namespace zrk::opcodeLens
