// A window link for tests: answers look-ups with one handle (0 until a test
// sets it) and records every look-up and every record sent.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ideWindowLink.h"

namespace zrk::platform::testing {

class FakeIdeWindow : public IdeWindowLink {
 public:
  WindowHandle findWindowExW(std::u16string_view className, std::u16string_view windowName) override {
    lookups.push_back(std::u16string(className) + u"/" + std::u16string(windowName));
    return window;
  }
  void sendCopyData(WindowHandle to, const CopyData& record) override {
    EXPECT_EQ(to, window);
    sent.push_back(record);
  }
  WindowHandle window = 0;
  std::vector<std::u16string> lookups;  // "class/name"
  std::vector<CopyData> sent;
};

}  // namespace zrk::platform::testing
