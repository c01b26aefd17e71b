#include "platform/jui/juiWindow.h"

#include <gtest/gtest.h>

#include "platform/imageBase.h"

namespace ZRK_JUI {
namespace {

TEST(JuiWindow, WinDataIsTheWindowsOwnRecord) {
  JuiWindow window;
  EXPECT_EQ(XKWB_GetWinData(&window), &window.winData);
  EXPECT_EQ(XKWB_GetWinData(nullptr), nullptr);
}

TEST(JuiWindow, InstanceHandleIsTheProgramsImage) {
  EXPECT_EQ(jui_GetAttrVal(juiAttribute::instanceHandle),
            reinterpret_cast<intptr_t>(zrk::platform::programImageBase()));
  EXPECT_EQ(jui_GetAttrVal(42), 0);
}

TEST(JuiWindow, SystemCursorsHandOutNewHandlesAndAServiceCanBeInstalled) {
  CursorService& system = cursorService();
  CursorHandle a = system.createCursor(0, 0, 0, 32, 32, {}, {});
  CursorHandle b = system.createCursor(0, 0, 0, 32, 32, {}, {});
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);

  struct Counting : CursorService {
    CursorHandle createCursor(intptr_t, int, int, int, int, std::span<const uint8_t>,
                              std::span<const uint8_t>) override {
      return 7;
    }
    void setCursor(CursorHandle) override {}
    void destroyCursor(CursorHandle) override {}
  };
  auto previous = installCursorService(std::make_unique<Counting>());
  EXPECT_EQ(cursorService().createCursor(0, 0, 0, 1, 1, {}, {}), 7u);
  installCursorService(std::move(previous));
  EXPECT_NE(cursorService().createCursor(0, 0, 0, 1, 1, {}, {}), 7u);
}

}  // namespace
}  // namespace ZRK_JUI
