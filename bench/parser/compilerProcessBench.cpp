// The parser as a new user meets it: a fresh zrkCompiler (syntax and check)
// or zrkParseFile process per repetition on generated valid sources of 25k
// to 1.6M lines, with lines per second and the peak resident size per
// source line; and CRC-32 beside zlib's crc32 on the same buffers.
//
// The sources are examples/parser's interface and implementation repeated
// with the units renamed (the interface's one declaration that the checker
// rejects left out). The peak resident size comes from GNU time's %M.
//
// The examples are the parser's: they name scopes they do not declare and
// use forms the checker refuses, so zrkCompiler reports errors on them and
// ends with status 1 after reading and checking the whole source. That
// status counts as a finished run; any other (a crash, a signal) fails.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/treePaths.h"
#include "runtime/support/crc32.h"
#include "runtime/support/crc32Paths.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copy i of the example text with every whole-word unitName renamed.
std::string renamed(const std::string& text, const std::string& unitName, int i) {
  return std::regex_replace(text, std::regex("\\b" + unitName + "\\b"), unitName + std::to_string(i));
}

// The generated file of at least the given number of lines (made once per
// size, in the temporary folder); returns its name and its line count.
std::pair<fs::path, int64_t> generatedFile(int64_t lines) {
  static std::map<int64_t, std::pair<fs::path, int64_t>> made;
  if (auto it = made.find(lines); it != made.end()) return it->second;
  fs::path examples = fs::path(zrk::platform::testing::sourcePath("examples/parser"));
  std::string interfaces = readFile(examples / "interfaces.zar");
  std::string implementation = readFile(examples / "implementation.zar");
  interfaces = std::regex_replace(interfaces, std::regex("    mapper = [^\n]*\n"), "");
  std::string text;
  int64_t count = 0;
  for (int i = 0; count < lines; ++i) {
    std::string unit = renamed(interfaces, "queue", i) + "\n" + renamed(implementation, "linkedQueue", i) + "\n";
    count += std::count(unit.begin(), unit.end(), '\n');
    text += unit;
  }
  fs::path folder = fs::temp_directory_path() / "zrkProcessBench";
  fs::create_directories(folder);
  fs::path file = folder / ("lines" + std::to_string(lines) + ".zar");
  std::ofstream(file, std::ios::binary) << text;
  return made[lines] = {file, count};
}

// Runs program on the file of the given size once per repetition; the time
// is the wall time of the whole process. A run ends with status 0 or, where
// errorsAllowed, with status 1 (errors reported).
void runProcess(benchmark::State& state, const std::string& program, const char* arguments, bool errorsAllowed) {
  auto [file, lines] = generatedFile(state.range(0));
  fs::path rss = file.parent_path() / "peak.txt";
  std::string command = "cd '" + file.parent_path().string() + "' && /usr/bin/time -f %M -o '" + rss.string() +
                        "' '" + program + "' " + arguments + " '" + file.filename().string() + "' >/dev/null";
  double peakKiB = 0;
  for (auto _ : state) {
    int rc = std::system(command.c_str());
    bool finished = rc != -1 && WIFEXITED(rc) && (WEXITSTATUS(rc) == 0 || (errorsAllowed && WEXITSTATUS(rc) == 1));
    if (!finished) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
    // GNU time puts a line about a non-zero status before the figure.
    std::istringstream figures(readFile(rss));
    for (std::string word; figures >> word;) peakKiB = std::strtod(word.c_str(), nullptr);
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["peakBytesPerLine"] = peakKiB * 1024 / static_cast<double>(lines);
}

void CompilerProcess(benchmark::State& state) {
  runProcess(state, zrk::platform::testing::buildPath("compiler/compiler/zrkCompiler"), "", true);
}
BENCHMARK(CompilerProcess)
    ->Arg(25000)->Arg(200000)->Arg(1000000)->Arg(1600000)
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void ParseFileProcess(benchmark::State& state) {
  runProcess(state, zrk::platform::testing::buildPath("compiler/parser/zrkParseFile"), "", false);
}
BENCHMARK(ParseFileProcess)
    ->Arg(25000)->Arg(200000)->Arg(1000000)->Arg(1600000)
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<uint8_t> randomBytes(int64_t size) {
  std::mt19937 random(11);
  std::vector<uint8_t> d(static_cast<size_t>(size));
  for (auto& b : d) b = static_cast<uint8_t>(random());
  return d;
}

void Crc32(benchmark::State& state) {
  auto data = randomBytes(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ZRK::RunTime::Crc32Binary_i(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Crc32)->Arg(64 << 10)->Arg(1 << 20);

// The table method alone, as processors without carry-less multiply run.
void Crc32Sliced(benchmark::State& state) {
  auto data = randomBytes(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(ZRK::RunTime::crc32Paths::slicedRegister(~0u, data.data(), data.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Crc32Sliced)->Arg(64 << 10)->Arg(1 << 20);

void ZlibCrc32(benchmark::State& state) {
  auto data = randomBytes(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ZlibCrc32)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
