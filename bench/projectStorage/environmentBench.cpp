// A project environment of 2000 bookmarks and breakpoints and 200 windows:
// opened with every bookmark read (as the bookmark manager loads them),
// and saved unchanged (which rewrites nothing, checked once before timing)
// and changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "foundation/format.h"
#include "foundation/path.h"
#include "projectStorage/projectKeepsImpl/projectEnvironmentImpl.h"

namespace {

namespace fs = std::filesystem;
using ide::storage::projectEnvironmentImpl;
using namespace zrk::bookmarkDomains;

constexpr int bookmarkCount = 2000;
constexpr int windowCount = 200;

fs::path folder() {
  static const fs::path made = [] {
    fs::path f = fs::temp_directory_path() / "zrkEnvironmentBenchmark";
    fs::create_directories(f);
    return f;
  }();
  return made;
}

zrk::platform::SettingsStore settings() { return zrk::platform::SettingsStore((folder() / "settings").string()); }

std::u16string environmentFile() {
  static const std::u16string name = [] {
    std::u16string file = zrk::path::fromHostPath((folder() / "big.env").string());
    fs::remove(zrk::path::hostPath(file));
    projectEnvironmentImpl environment(file, settings());
    for (int i = 0; i < bookmarkCount; ++i) {
      std::u16string source = zrk::format(u"package%d\\module%d.pro", i / 40, i);
      environment.addBookmark(environment._createBookmark(src{u"main", cursNormal{{source, 10u + i, 4}}},
                                                          i % 3 == 0 ? bookmarkKind(bm{}) : bookmarkKind(bp{i % 2 == 0}),
                                                          i % 5 == 0 ? u"look here" : u"", u""));
    }
    for (int i = 0; i < windowCount; ++i)
      environment.addWindow(environment._createWindow(zrk::format(u"Editor%d", i), {i, i, 800 + i, 600 + i},
                                                      {zrk::format(u"module%d.pro", i), 1u + i, 0}, i % 2 == 0, false));
    environment._getSettings()->executableFile(u"main.exe");
    environment.saveEnvironment();
    return file;
  }();
  return name;
}

void BM_OpenAndReadBookmarks(benchmark::State& state) {
  std::u16string file = environmentFile();
  for (auto _ : state) {
    projectEnvironmentImpl environment(file, settings());
    for (const auto& bookmark : environment._getBookmark_nd()) benchmark::DoNotOptimize(bookmark->bmAddress());
    benchmark::DoNotOptimize(environment._getWindow_nd());
  }
}
BENCHMARK(BM_OpenAndReadBookmarks)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
  std::u16string file = environmentFile();
  projectEnvironmentImpl environment(file, settings());
  auto before = fs::last_write_time(zrk::path::hostPath(file));
  environment.saveEnvironment();
  if (fs::last_write_time(zrk::path::hostPath(file)) != before) state.SkipWithError("an unchanged save rewrote");
  for (auto _ : state) environment.saveEnvironment();
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_SaveChanged(benchmark::State& state) {
  projectEnvironmentImpl environment(environmentFile(), settings());
  bool flip = false;
  for (auto _ : state) {
    environment._getSettings()->workingFolder((flip = !flip) ? u"one" : u"two");
    environment.saveEnvironment();
  }
}
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
