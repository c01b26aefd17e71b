// Links one program of 3000 objects that NASM assembled twice from the same
// sources, as OMF ("-f obj") and as COFF ("-f win32"), with zrkLink into a
// 32-bit PE image, one process per link. Each object holds a function that
// calls the next one's, a table entry with its address and a string. The
// OMF link should stay within 1.5 times the COFF link.
//
// Run by hand (needs nasm):
//   cmake --preset bench && cmake --build --preset bench -j3 --target omfLinkBenchmark
//   build/bench/bench/linker/omfLinkBenchmark
// Each link runs 5 times; compare the medians. Assembling the 6000 objects
// the first time takes minutes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/treePaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int objectCount = 3000;

// The sources, assembled in both formats (three nasm at a time) unless an
// earlier run left the objects.
const fs::path& programFolder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / "zrkLinkOmfBenchmark";
    fs::create_directories(f);
    std::ofstream omfList(f / "omf.rsp"), coffList(f / "coff.rsp");
    for (int i = 0; i < objectCount; ++i) {
      const std::string name = "o" + std::to_string(i);
      const std::string self = i == 0 ? "_start" : "_f" + std::to_string(i);
      const std::string next = i + 1 < objectCount ? "_f" + std::to_string(i + 1) : "_start";
      std::ofstream(f / (name + ".asm"))
          << "%ifidn __OUTPUT_FORMAT__, obj\n"
             "  %define CODESEG segment _TEXT use32 public class=CODE align=16\n"
             "  %define DATASEG segment _DATA use32 public class=DATA align=4\n"
             "  group FLAT\n"
             "%else\n"
             "  %define CODESEG section .text code align=16\n"
             "  %define DATASEG section .data data align=4\n"
             "%endif\n"
          << "global " << self << "\n"
          << (next != self ? "extern " + next + "\n" : "") << "CODESEG\n"
          << self << ":\n  call " << next << "\n  ret\n"
          << "DATASEG\n  dd " << self << ", text\ntext: db 'object " << i << "', 0\n";
      omfList << name << ".obj\n";
      coffList << name << ".coff\n";
    }
    const std::string assemble = "cd '" + f.string() +
                                 "' && ls *.asm | xargs -P3 -I{} sh -c "
                                 "'nasm -f obj {} -o $(basename {} .asm).obj && nasm -f win32 {} -o $(basename {} .asm).coff'";
    // Objects of an earlier run stay: the sources are the same.
    const bool assembled = fs::exists(f / ("o" + std::to_string(objectCount - 1) + ".coff"));
    if (!assembled && std::system(assemble.c_str()) != 0) std::fprintf(stderr, "nasm failed\n");
    return f;
  }();
  return folder;
}

void link(benchmark::State& state, const std::string& list) {
  const std::string command = "cd '" + programFolder().string() + "' && '" +
                              zrk::platform::testing::buildPath(ZRK_LINK_PROGRAM) +
                              "' -q -Entry:_start -out:" + list + ".exe -F" + list + ".rsp >/dev/null 2>&1";
  if (std::system("command -v nasm >/dev/null 2>&1") != 0) return state.SkipWithError("nasm not installed");
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) return state.SkipWithError(("failed: " + command).c_str());
}

void zrkLinkOmf(benchmark::State& state) { link(state, "omf"); }
void zrkLinkCoff(benchmark::State& state) { link(state, "coff"); }

BENCHMARK(zrkLinkCoff)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(zrkLinkOmf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
