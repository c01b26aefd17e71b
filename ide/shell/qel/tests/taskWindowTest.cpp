#include <gtest/gtest.h>

#include <map>

#include "ide/shell/qel/componentVersions.h"
#include "ide/shell/qel/menuHistoryText.h"
#include "ide/shell/qel/taskWindowGeometry.h"
#include "platform/jui/headlessJui.h"

namespace zrk::ide::shell::qel {
namespace {

using ZRK_JUI::Event;
using ZRK_JUI::Rect;
using ZRK_JUI::WinHandle;

TEST(MenuHistoryText, WithoutMarksAndAcceleratorsOrByNumber) {
  EXPECT_EQ(menuHistoryText(u"E&xit", 10861), u"Exit");
  EXPECT_EQ(menuHistoryText(u"Run Sta&ck\tCtrl+Alt+C", 10917), u"Run Stack");
  EXPECT_EQ(menuHistoryText(u"&&A&\tB\tC", 1), u"A");
  EXPECT_EQ(menuHistoryText(std::nullopt, 10851), u"10851");
}

TEST(ComponentVersions, TheMajorAndMinorVersionAgainstTheBuildNumber) {
  std::map<std::u16string, std::optional<uint64_t>, std::less<>> files;
  std::vector<std::u16string> boxes;
  std::vector<std::u16string> looked;
  versionCheckSystem system{
      [&](std::u16string_view name) { return files.count(std::u16string(name)) > 0; },
      [&](std::u16string_view name) {
        looked.emplace_back(name);
        return files.find(name)->second;
      },
      [&](std::u16string_view caption, std::u16string_view text) {
        boxes.push_back(std::u16string(caption) + u"|" + std::u16string(text));
      }};
  auto version = [](uint64_t major, uint64_t minor) { return (major << 48) | (minor << 32) | 7500u << 16; };

  files[u"zrkRes.dll"] = version(7, 5);  // 458757
  EXPECT_TRUE(checkComponentVersions(system, 7000));
  EXPECT_TRUE(boxes.empty());

  files[u"zrkRes.dll"] = version(0, 6);
  EXPECT_FALSE(checkDllVersion(system, u"zrkRes.dll", 7000));
  EXPECT_EQ(boxes, std::vector<std::u16string>{u"Error|Mismatch <zrkRes.dll> version: 6"});

  files[u"zrkRes.dll"] = version(0, 7000);
  EXPECT_TRUE(checkDllVersion(system, u"zrkRes.dll", 7000));

  boxes.clear();
  looked.clear();
  files[u"opcodeLens.dll"] = std::nullopt;  // no version resource
  EXPECT_FALSE(checkComponentVersions(system, 7000));
  EXPECT_EQ(boxes, std::vector<std::u16string>{u"Error|Mismatch <opcodeLens.dll> version: 0"});
  EXPECT_EQ(looked, std::vector<std::u16string>{u"opcodeLens.dll"});  // the later ones are not looked at
}

struct mapSettings : sectionSettings {
  std::u16string readText(std::u16string_view name, std::u16string_view fallback) override {
    auto at = texts.find(std::u16string(name));
    return at == texts.end() ? std::u16string(fallback) : at->second;
  }
  uint32_t readNumber(std::u16string_view name, uint32_t fallback) override {
    auto at = numbers.find(std::u16string(name));
    return at == numbers.end() ? fallback : at->second;
  }
  void writeText(std::u16string_view name, std::u16string_view text) override { texts[std::u16string(name)] = text; }
  void writeNumber(std::u16string_view name, uint32_t value) override { numbers[std::u16string(name)] = value; }
  std::map<std::u16string, std::u16string> texts;
  std::map<std::u16string, uint32_t> numbers;
};

// Runs a task window whose creation restores the geometry; steps run from
// the loop's idle time, one per call, until one answers false.
void runTaskWindow(mapSettings& settings, const std::vector<std::function<void(gui::applicationWindow&,
                                                                              taskWindowGeometry&)>>& steps) {
  ZRK_JUI::HeadlessJui jui;
  gui::applicationWindow app(jui);
  taskWindowGeometry geometry(app, settings);
  size_t step = 0;
  jui.setIdle([&] {
    if (step == steps.size()) {
      app.destroy();
      return false;
    }
    steps[step++](app, geometry);
    return true;
  });
  const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar, ZRK_JUI::wsf::Maximize};
  app.run(flags, nullptr, u"geometry", [&](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == ZRK_JUI::eventKind::e_Create) {
      EXPECT_FALSE(geometry.isMaximized().has_value());
      geometry.saveTaskWinSize();  // before the state is applied: nothing is stored
      geometry.restoreTaskWinSize();
    }
    return std::nullopt;
  });
  EXPECT_EQ(step, steps.size());
}

TEST(TaskWindowGeometry, TheFirstStartOpensMaximizedAndStoresNoRectangle) {
  mapSettings settings;
  runTaskWindow(settings, {[](gui::applicationWindow& app, taskWindowGeometry& geometry) {
                  EXPECT_EQ(geometry.isMaximized(), true);
                  EXPECT_TRUE(app.isMaximized());
                  geometry.saveTaskWinSize();
                }});
  EXPECT_EQ(settings.numbers, (std::map<std::u16string, uint32_t>{{u"", 1}}));
  EXPECT_TRUE(settings.texts.empty());
}

TEST(TaskWindowGeometry, ANormalWindowIsStoredAndOpensAgainWhereItWas) {
  mapSettings settings;
  runTaskWindow(settings, {[](gui::applicationWindow& app, taskWindowGeometry& geometry) {
                  app.setMaximized(false);
                  app.setOuterRect({10, 20, 410, 320});
                  geometry.saveTaskWinSize();
                  EXPECT_EQ(geometry.isMaximized(), false);
                }});
  EXPECT_EQ(settings.texts[u"taskWinRCT"], u"rct(10,20,410,320)");
  EXPECT_EQ(settings.numbers[u""], 0u);
  runTaskWindow(settings, {[](gui::applicationWindow& app, taskWindowGeometry&) {
                  EXPECT_FALSE(app.isMaximized());
                  EXPECT_EQ(app.getOuterRect(), (Rect{10, 20, 410, 320}));
                }});
}

TEST(TaskWindowGeometry, AnyValueButOneIsNormalAndAMinimizedWindowStoresNothing) {
  mapSettings settings;
  settings.numbers[u""] = 2;
  runTaskWindow(settings, {[&](gui::applicationWindow& app, taskWindowGeometry& geometry) {
                  EXPECT_FALSE(app.isMaximized());
                  const int minimized[] = {ZRK_JUI::winState::minimized};
                  app.jui().win_SetState(app.handle(), minimized);
                  geometry.saveTaskWinSize();
                  EXPECT_EQ(geometry.isMaximized(), false);
                }});
  EXPECT_EQ(settings.numbers[u""], 2u);
  EXPECT_TRUE(settings.texts.empty());
}

}  // namespace
}  // namespace zrk::ide::shell::qel
