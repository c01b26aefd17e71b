// A project document of 5000 items and 10 targets: opened, edited and
// saved through the document, as the IDE does. A save of an unchanged
// project rewrites nothing (checked once before timing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "foundation/format.h"
#include "foundation/path.h"
#include "projectStorage/projectKeepsImpl/projectDataImpl.h"

namespace {

namespace fs = std::filesystem;
using ide::storage::projectDataImpl;

constexpr int itemCount = 5000;
constexpr int targetCount = 10;

fs::path folder() {
  static const fs::path made = [] {
    fs::path f = fs::temp_directory_path() / "zrkProjectDocumentBenchmark";
    fs::create_directories(f);
    return f;
  }();
  return made;
}

zrk::platform::SettingsStore settings() { return zrk::platform::SettingsStore((folder() / "settings").string()); }

std::u16string projectFile() {
  static const std::u16string name = [] {
    std::u16string file = zrk::path::fromHostPath((folder() / "big.zrkprj").string());
    fs::remove(zrk::path::hostPath(file));
    projectDataImpl project(file, settings());
    project.description(u"A project of many items");
    project.includeDirectories({u"$(ProDir)include", u"$(ProDir)pfc"});
    for (int i = 0; i < itemCount; ++i)
      project._addProjectItem(zrk::format(u"package%d\\module%d.pack", i / 50, i),
                              i % 10 == 0 ? zrk::format(u"%d", 1000 + i) : u"");
    for (int t = 0; t < targetCount; ++t) {
      auto target = project._getProjectSettings(zrk::format(u"Target%d", t));
      target->setMacroVariable(u"Target.Machine", t % 2 ? u"x64" : u"x86");
      target->setMacroVariable(u"Target.LinkerName", u"MS");
    }
    project.saveData();
    return file;
  }();
  return name;
}

void BM_Open(benchmark::State& state) {
  std::u16string file = projectFile();
  for (auto _ : state) benchmark::DoNotOptimize(projectDataImpl::_new(file, settings()));
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// An item added and removed, a macro variable and a text changed, all items
// and targets enumerated.
void BM_Edit(benchmark::State& state) {
  projectDataImpl project(projectFile(), settings());
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    project._addProjectItem(u"package50\\extra.pack", u"");
    project.removeProjectItem(u"package50\\extra.pack");
    project._getProjectSettings(u"Target3")->setMacroVariable(u"Target.BaseDll", flip ? u"0x10000000" : u"0x20000000");
    project.pattern(flip ? u"GUI" : u"Console");
    benchmark::DoNotOptimize(project._getProjectItem_nd());
    benchmark::DoNotOptimize(project._getProjectSettings_nd());
  }
}
BENCHMARK(BM_Edit)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
  std::u16string file = projectFile();
  projectDataImpl project(file, settings());
  auto before = fs::last_write_time(zrk::path::hostPath(file));
  project.saveData();
  if (fs::last_write_time(zrk::path::hostPath(file)) != before) state.SkipWithError("an unchanged save rewrote");
  for (auto _ : state) project.saveData();
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_SaveChanged(benchmark::State& state) {
  projectDataImpl project(projectFile(), settings());
  bool flip = false;
  for (auto _ : state) {
    project.description((flip = !flip) ? u"one" : u"two");
    project.saveData();
  }
}
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMillisecond);

// The whole round: open, one edit, save, and the re-read that finds the
// file as saved.
void BM_OpenEditSave(benchmark::State& state) {
  std::u16string file = projectFile();
  bool flip = false;
  for (auto _ : state) {
    projectDataImpl project(file, settings());
    project.description((flip = !flip) ? u"one" : u"two");
    project.saveData();
    benchmark::DoNotOptimize(project._updateData());
  }
}
BENCHMARK(BM_OpenEditSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
