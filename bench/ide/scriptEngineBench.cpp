// loop(N,[write("x")]) run by the script engine (each statement flushed to
// the output file), beside writing the N lines to the same kind of file
// directly: flushed line by line as the engine does, and once at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "foundation/path.h"
#include "ide/debugger/scriptEngine/scriptEngine.h"

namespace {

using namespace zrk::ide;
namespace fs = std::filesystem;

constexpr int lines = 100000;

struct quietServices : scriptEngine::engineServices {
  void createScriptWindow(std::u16string_view) override {}
  void destroyScriptWindow() override {}
  void delayCall(uint32_t, std::function<void()>) override {}
  void askBox(std::u16string_view, std::u16string_view) override {}
  bool isSession() override { return false; }
  bool hasScriptTraceOption() override { return false; }
  void destroyTaskWindow() override {}
  uintptr_t addListener(scriptEngine::ideSignal, std::function<void(bool)>) override { return 1; }
  void removeListener(scriptEngine::ideSignal, uintptr_t) override {}
  void buildMainProject(bool) override {}
  void processRunCommand(uint32_t) override {}
  void memoryProfileBookmark(std::u16string_view) override {}
  void garbageCollect() override {}
  uint64_t usedHeapBytes() override { return 0; }
  uint64_t workingSetBytes() override { return 0; }
  std::u16string currentTimeText() override { return {}; }
  std::vector<std::u16string> profileTimeLines(std::u16string_view) override { return {}; }
  void profileTimeReset() override {}
};

std::u16string scratch(const char* name) {
  return zrk::path::fromHostPath((fs::temp_directory_path() / name).string());
}

void BM_EngineLoopOfWrites(benchmark::State& state) {
  std::u16string script = scratch("scriptEngineBench");
  std::ofstream(zrk::path::hostPath(script)) << "script([loop(" << lines << ", [write(\"x\")])]).";
  quietServices services;
  for (auto _ : state) {
    scriptEngine::scriptEngine engine(services);
    engine.executeFile(script, u"Win32");
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_EngineLoopOfWrites)->Unit(benchmark::kMillisecond);

void writeDirectly(benchmark::State& state, bool flushEachLine) {
  std::u16string output = scratch("scriptEngineBench.direct");
  for (auto _ : state) {
    script::textOutputFile file(output);
    for (int i = 0; i < lines; ++i) {
      file.write(u"x");
      file.write(u"\n");
      if (flushEachLine) file.flush();
    }
    file.close();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_DirectLinesFlushedEach(benchmark::State& state) { writeDirectly(state, true); }
BENCHMARK(BM_DirectLinesFlushedEach)->Unit(benchmark::kMillisecond);

void BM_DirectLinesFlushedOnce(benchmark::State& state) { writeDirectly(state, false); }
BENCHMARK(BM_DirectLinesFlushedOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
