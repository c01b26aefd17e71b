// Links one generated program of many x64 objects with zrkLink (in
// process), with x86_64-w64-mingw32-ld and with lld-link, in one run. Each
// object holds a function that calls the next one's, a table entry with its
// address (a base relocation) and a string, so that every linker reads
// symbols, applies relative and absolute fixups and writes relocations.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ustring.h"
#include "linker/linkRun.h"
#include "linker/tests/coffBuilder.h"

namespace {

namespace fs = std::filesystem;
using zrk::link::testing::CoffBuilder;

constexpr int objectCount = 3000;

// prefix followed by the number (appended: GCC 12 warns falsely about
// "literal" + std::string).
std::string numbered(const char* prefix, int number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

// The generated objects and a response file per linker, made once.
struct Objects {
  fs::path folder;
  Objects() {
    folder = fs::temp_directory_path() / "zrkLinkBenchmark";
    fs::create_directories(folder);
    std::ofstream ours(folder / "zrk.rsp"), gnu(folder / "ld.rsp"), lld(folder / "lld.rsp");
    for (int i = 0; i < objectCount; ++i) {
      CoffBuilder object;
      object.machine = 0x8664;
      const std::string code("\xE8\0\0\0\0\xC3", 6);  // call the next function (REL32); ret
      int text = object.section(".text", zrk::link::testing::textSection, code, {{1, 1, 4}});
      object.symbol(i == 0 ? "start" : numbered("f", i), 0, static_cast<int16_t>(text));
      object.symbol(i + 1 < objectCount ? numbered("f", i + 1) : "start", 0, 0);  // the last calls start
      object.section(".data", zrk::link::testing::dataSection, std::string(8, '\0'), {{0, 0, 1}});  // ADDR64
      object.section(".rdata", zrk::link::testing::rdataSection, numbered("object ", i));
      std::string name = numbered("o", i);
      name += ".obj";
      std::ofstream(folder / name, std::ios::binary) << object.build();
      ours << name << "\n";
      gnu << name << "\n";
      lld << name << "\n";
    }
  }
};

const Objects& objects() {
  static Objects made;
  return made;
}

void run(benchmark::State& state, const std::string& command) {
  const fs::path folder = objects().folder;
  std::string full = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(full.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
}

bool installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

void zrkLink(benchmark::State& state) {
  const fs::path folder = objects().folder;
  fs::current_path(folder);
  std::vector<std::u16string> arguments = {u"-machine:x64", u"-subsystem:console", u"-Entry:start", u"-out:zrk.exe",
                                           u"-Fzrk.rsp"};
  zrk::link::ConsoleStreams quiet{[](std::string_view) {}, [](std::string_view) {}};
  for (auto _ : state)
    if (zrk::link::runLink(arguments, quiet) != 0) {
      state.SkipWithError("zrkLink failed");
      return;
    }
}

void mingwLd(benchmark::State& state) {
  if (!installed("x86_64-w64-mingw32-ld")) return state.SkipWithError("x86_64-w64-mingw32-ld is not installed");
  run(state, "x86_64-w64-mingw32-ld -e start --subsystem console -o ld.exe @ld.rsp");
}

void lldLink(benchmark::State& state) {
  if (!installed("lld-link")) return state.SkipWithError("lld-link is not installed (Debian's lld)");
  run(state, "lld-link /machine:x64 /entry:start /subsystem:console /nodefaultlib /out:lld.exe @lld.rsp");
}

BENCHMARK(zrkLink)->Unit(benchmark::kMillisecond);
BENCHMARK(mingwLd)->Unit(benchmark::kMillisecond);
BENCHMARK(lldLink)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
