#include "ide/shell/Control/Studio/studio.h"

#include <gtest/gtest.h>

#include "foundation/ustring.h"
#include "ide/shell/Control/Studio/tests/studioTesting.h"

namespace zrk::ide {
namespace {

struct Studio : ::testing::Test, testing::studioWorld {
  int environmentChanges = 0;

  Studio() {
    signals.changeEnvironment().add(plainListener::keyed(this, "count", [this] { ++environmentChanges; }));
  }
  std::unique_ptr<studio> make(double zoom = 1.0) { return makeStudio(zoom); }
  std::u16string storedZoom() { return settings._getSettingsAsStr(u"", u"Zoom Factor", u"none"); }
};

TEST_F(Studio, StartingRewritesTheZoomAndSignalsOnce) {
  auto s = make(1.5);
  EXPECT_DOUBLE_EQ(s->zoomFactor(), 1.5);
  EXPECT_EQ(storedZoom(), u"1.5");
  EXPECT_EQ(environmentChanges, 1);
  EXPECT_EQ(s->currentEditWindowFont(), (Font{u"Verdana", 12, 0}));  // 8 x 1.5
}

TEST_F(Studio, ZoomSteps) {
  auto s = make();
  s->zoomFactorInc(1);
  EXPECT_EQ(storedZoom(), u"1.1");
  EXPECT_EQ(zoomPercentText(s->zoomFactor()), u"110.0");
  s->zoomFactorReset();
  environmentChanges = 0;
  s->zoomFactorInc(-2);
  EXPECT_EQ(storedZoom(), u"0.8");
  EXPECT_EQ(environmentChanges, 1);
  s->zoomFactorReset();
  environmentChanges = 0;
  s->zoomFactorReset();  // already 1.0: nothing
  EXPECT_EQ(environmentChanges, 0);
}

TEST_F(Studio, SmallChangesAndRequestsBelowATenthAreIgnored) {
  auto s = make(0.2);
  s->zoomFactorDec();
  EXPECT_DOUBLE_EQ(s->zoomFactor(), 0.1);
  environmentChanges = 0;
  s->zoomFactorDec();  // 0.0 is below 0.1
  EXPECT_DOUBLE_EQ(s->zoomFactor(), 0.1);
  EXPECT_EQ(environmentChanges, 0);
  EXPECT_EQ(storedZoom(), u"0.1");
}

TEST_F(Studio, StepsGoPastTenWhichTheNextStartRefuses) {
  auto s = make(9.5);  // every step rewrites the stored value: few steps
  for (int i = 0; i < 10; ++i) s->zoomFactorInc(1);
  EXPECT_EQ(storedZoom(), u"10.5");
  EXPECT_EQ(zoomPercentText(s->zoomFactor()), u"1050.0");
  EXPECT_DOUBLE_EQ(storedZoomFactor(settings), 1.0);
}

TEST_F(Studio, StoredZoomFactors) {
  struct row {
    const char16_t* stored;
    double zoom;
  };
  for (row r : {row{u"0.2", 1.0}, row{u"10", 1.0}, row{u"abc", 1.0}, row{u"9.9", 9.9}, row{u"1.5x", 1.0},
                row{u"", 1.0}}) {
    settings.setSettingsAsStr(u"", u"Zoom Factor", r.stored);
    EXPECT_DOUBLE_EQ(storedZoomFactor(settings), r.zoom) << toUtf8Lossy(r.stored);
  }
}

TEST_F(Studio, FontsScaleHalvesUpward) {
  auto s = make(1.5);
  EXPECT_EQ(s->_setFontSize(Font{u"Tahoma", 11, 0}).size, 17);
  EXPECT_EQ(s->_setFontSize(Font{u"Tahoma", 9, 0}).size, 14);
  EXPECT_EQ(s->currentMonotypeFont()->value(), (Font{u"Consolas", 14, 0}));
}

TEST_F(Studio, ANewMonospaceFontReachesItsListenersScaled) {
  auto s = make(1.5);
  std::vector<Font> told;
  s->currentMonotypeFont()->modified.addListener([&](const Font& f) { told.push_back(f); });
  fonts.mono->set(Font{u"Courier New", 10, 0});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (Font{u"Courier New", 15, 0}));
  fonts.main = Font{u"Courier New", 10, 0};
  signals.changeEnvironment().sendSignal();  // the Options dialog's OK
  EXPECT_EQ(s->currentEditWindowFont(), (Font{u"Courier New", 15, 0}));
}

TEST_F(Studio, TheTitleNamesTheProductAndTheProject) {
  EXPECT_EQ(titleText(std::nullopt, u"Zarnik IDE", u"7.5", u"Build 7500"), u"Zarnik IDE 7.5 (Build 7500)");
  EXPECT_EQ(titleText(titleProject{u"C:\\work\\demo\\demo.zrkprj", false}, u"Zarnik IDE", u"7.5", u"Build 7500"),
            u"demo (C:\\work\\demo\\) - Zarnik IDE 7.5 (Build 7500)");
  EXPECT_EQ(titleText(titleProject{u"C:\\work\\demo\\demo.zrkprj", true}, u"D", u"1.0", u"Build 1"),
            u"demo (C:\\work\\demo\\) [ReadOnly] - D 1.0 (Build 1)");
}

TEST_F(Studio, UpdateTitleSetsTheTaskWindowsText) {
  auto s = make();
  s->updateTitle();  // no task window: nothing
  std::u16string title;
  const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar};
  jui.setIdle([&] {
    s->updateTitle();
    title = jui.win_GetText(jui.jui_GetTaskWin());
    jui.win_Destroy(jui.jui_GetTaskWin());
    return true;
  });
  jui.init(flags, [](ZRK_JUI::WinHandle, const ZRK_JUI::Event&) { return std::optional<intptr_t>(1); }, nullptr, u"",
           u"");
  // The test program has no resource for the name given: the fallbacks.
  EXPECT_EQ(title, u"Zarnik IDE 0.0 (Build 0)");
}

}  // namespace
}  // namespace zrk::ide
