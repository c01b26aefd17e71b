// #bininclude of a 100 MB file (the include search, the read and the block
// of the binary) in a fresh compilation, beside copying the same file into
// another with the C library's fread and fwrite. The aim: within 2 times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/y2eTranslator/Conditional/binaryInclusion.h"
#include "foundation/path.h"

namespace {

constexpr size_t fileSize = size_t{100} << 20;

// A 100 MB file of varied bytes in the temporary folder, made once.
const std::filesystem::path& sourceFile() {
  static const std::filesystem::path file = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "zrkBinaryInclusionBench.bin";
    if (!std::filesystem::exists(p) || std::filesystem::file_size(p) != fileSize) {
      std::vector<char> chunk(size_t{1} << 20);
      for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 131 + (i >> 9));
      std::ofstream out(p, std::ios::binary);
      for (size_t written = 0; written < fileSize; written += chunk.size()) out.write(chunk.data(), chunk.size());
    }
    return p;
  }();
  return file;
}

void BM_binInclude100MB(benchmark::State& state) {
  std::u16string name = zrk::path::fromHostPath(sourceFile().string());
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<zrk::compiler::Compilation>();
    zrk::compiler::y2eTranslator::translation t{*c, c->treeContext};
    state.ResumeTiming();
    const zrk::compiler::eTerm* term =
        zrk::compiler::y2eTranslator::loadBinary_FileName(t, zrk::basicTypes::_createPredefinedCursor(), name);
    benchmark::DoNotOptimize(term);
    state.PauseTiming();
    if (c->translator.binincludeResultHash.size() != 1) state.SkipWithError("the file was not included");
    c.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_binInclude100MB)->Unit(benchmark::kMillisecond);

void BM_cLibraryCopy100MB(benchmark::State& state) {
  std::filesystem::path target = sourceFile();
  target += ".copy";
  std::vector<char> buffer(size_t{1} << 20);
  for (auto _ : state) {
    std::FILE* in = std::fopen(sourceFile().c_str(), "rb");
    std::FILE* out = std::fopen(target.c_str(), "wb");
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, got, out);
    std::fclose(in);
    std::fclose(out);
  }
  std::filesystem::remove(target);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_cLibraryCopy100MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
