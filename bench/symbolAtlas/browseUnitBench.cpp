// The browse information of one generated compilation unit of 2000 scopes,
// each with 60 generated records (nested up to three deep), written through
// the record writer (the main file in memory, one scope file per scope on
// disk, each written under its lock) and read back through the record
// reader (the main file, then every scope file), with the time of each and
// the bytes per second of the files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "symbolAtlas/browseFileNames.h"
#include "symbolAtlas/browseRecordReader.h"
#include "symbolAtlas/browseRecordWriter.h"
#include "symbolAtlas/recordCalls.h"
#include "symbolAtlas/tests/recordGenerator.h"
#include "symbolAtlas/tests/recordingStream.h"

namespace {

using namespace zrk;

constexpr uint32_t scopeCount = 2000;
constexpr uint32_t recordsPerScope = 60;

// The calls of the unit: a record, or the end of the innermost open one.
struct step {
  std::optional<browseRecord::record> value;
};

struct unit {
  std::vector<step> steps;
  std::vector<std::u16string> scopeFiles;
};

std::u16string outputDirectory() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zrk-browseUnitBench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "locks");
  ::setenv("ZRK_LOCK_DIR", (folder / "locks").c_str(), 1);
  return path::fromHostPath(folder.string());
}

const unit& generatedUnit() {
  static const unit made = [] {
    unit u;
    testing::recordGenerator generate(53);
    browseRecord::fileInfoStart file{u"unit.zar", 1, 2};
    u.steps.push_back({file});
    for (uint32_t k = 0; k < scopeCount; ++k) {
      browseRecord::scopeStart scope{u"scope" + fromUtf8(std::to_string(k)), {}, 2, {}};
      u.steps.push_back({scope});
      u.scopeFiles.push_back(browseRecord::_getScopeFileName(scope.name, 0, 2, outputDirectory()));
      size_t open = 0;
      for (uint32_t i = 0; i < recordsPerScope;) {
        browseRecord::record r = generate.any();
        if (std::holds_alternative<browseRecord::fileInfoStart>(r) ||
            std::holds_alternative<browseRecord::scopeStart>(r) ||
            std::holds_alternative<browseRecord::scopeFileInfo>(r) || (browseRecord::isOpening(r) && open == 3))
          continue;
        ++i;
        u.steps.push_back({r});
        if (browseRecord::isOpening(r)) ++open;
        if (open != 0 && generate.below(3) == 0) {
          u.steps.push_back({});
          --open;
        }
      }
      for (++open; open != 0; --open) u.steps.push_back({});
    }
    u.steps.push_back({});
    return u;
  }();
  return made;
}

// Writes the unit; returns the main file's bytes.
std::vector<uint8_t> writeUnit() {
  memoryOutputStream main;
  browseRecordWriter writer(main, outputDirectory());
  std::vector<std::pair<closingCall, uint32_t>> open;
  for (const step& s : generatedUnit().steps) {
    if (!s.value) {
      open.back().first(writer, open.back().second);
      open.pop_back();
      continue;
    }
    openingResult answered = callRecord(writer, *s.value);
    if (auto close = closingOf(*s.value)) open.emplace_back(close, answered.identifier);
  }
  return main.takeBytes();
}

size_t filesSize(const std::vector<uint8_t>& main) {
  size_t bytes = main.size();
  for (const auto& file : generatedUnit().scopeFiles) bytes += std::filesystem::file_size(path::hostPath(file));
  return bytes;
}

void BM_WriteUnit(benchmark::State& state) {
  generatedUnit();
  std::vector<uint8_t> main;
  for (auto _ : state) main = writeUnit();
  state.SetBytesProcessed(static_cast<int64_t>(filesSize(main) * state.iterations()));
  state.counters["filesMB"] = static_cast<double>(filesSize(main)) / 1e6;
}

void BM_ReadUnit(benchmark::State& state) {
  const std::vector<uint8_t> main = writeUnit();
  size_t calls = 0;
  for (auto _ : state) {
    testing::recordingStream callback;
    callback.keep = false;
    browseRecordReader reader;
    memoryInputStream mainIn(main);
    reader._read(mainIn, callback);
    for (const auto& file : generatedUnit().scopeFiles) {
      fileInputStream in(file);
      reader._read(in, callback);
    }
    calls = callback.count;
  }
  state.SetBytesProcessed(static_cast<int64_t>(filesSize(main) * state.iterations()));
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["filesMB"] = static_cast<double>(filesSize(main)) / 1e6;
}

BENCHMARK(BM_WriteUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(path::hostPath(outputDirectory()));
}
