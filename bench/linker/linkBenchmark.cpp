// Links generated x64 programs of 3000 and 10000 objects with zrkLink, with
// lld in MinGW mode (ld.lld -m i386pep) and with MinGW-w64's GNU ld, one
// process per link, in one run. Each object holds a function that calls
// the next one's (a relative fixup), its unwind entry (.pdata and .xdata,
// image-relative fixups, sorted by the linker), a table entry with its
// address (a base relocation), a string, and a copy of one COMDAT function
// (the first wins). A third program is one object of 100000 functions whose
// names share a long decorated tail, as C++ names do: name hashing must not
// care where names differ. Besides the links, the import library of a DLL
// of 20000 exports is made from one module-definition file by zrkLink's
// import-library-only run, by GNU dlltool and by llvm-dlltool (whose short
// import members make a library of a tenth of the size).
//
// Run by hand:
//   cmake --preset bench && cmake --build --preset bench -j3 --target linkerBenchmark
//   build/bench/bench/linker/linkerBenchmark
// Each link runs 5 times; compare the medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "linker/coffFormat.h"
#include "linker/tests/coffBuilder.h"
#include "platform/tests/treePaths.h"

namespace {

namespace fs = std::filesystem;
using zrk::link::testing::CoffBuilder;
namespace coff = zrk::link::coff;

// prefix followed by the number (appended: GCC 12 warns falsely about
// "literal" + std::string).
std::string numbered(const char* prefix, int number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

std::string le32(uint32_t value) { return zrk::link::testing::le32(value); }

// Object i of a program of count objects.
std::string chainObject(int i, int count) {
  const uint16_t rel32 = coff::amd64Relocation::rel32, addr64 = coff::amd64Relocation::addr64,
                 rva = coff::amd64Relocation::addr32nb;
  CoffBuilder object;
  object.machine = zrk::link::coffMachine::amd64;
  const std::string code("\xE8\0\0\0\0\xC3", 6);  // call the next function (REL32); ret
  const int text = object.section(".text", zrk::link::testing::textSection, code, {{1, 3, rel32}});
  const int unwind = object.section(".xdata", zrk::link::testing::rdataSection, std::string("\x01\0\0\0", 4));
  object.symbol(".text", 0, static_cast<int16_t>(text), coff::classStatic);              // 0
  object.symbol(".xdata", 0, static_cast<int16_t>(unwind), coff::classStatic);           // 1
  object.symbol(i == 0 ? "start" : numbered("f", i), 0, static_cast<int16_t>(text));      // 2
  object.symbol(i + 1 < count ? numbered("f", i + 1) : "start", 0, 0);                    // 3: the last calls start
  // Begin, end (the section's start plus 6) and unwind information.
  object.section(".pdata", zrk::link::testing::rdataSection, le32(0) + le32(6) + le32(0), {{0, 2, rva}, {4, 0, rva}, {8, 1, rva}});
  object.section(".data", zrk::link::testing::dataSection, std::string(16, '\0'), {{0, 2, addr64}, {8, 6, addr64}});
  object.section(".rdata", zrk::link::testing::rdataSection, numbered("object ", i));
  const int shared = object.section(".text$shared", zrk::link::testing::textSection | zrk::link::testing::comdatFlag, "\xC3");
  // The section's auxiliary record: length 1, selection 2 (any copy).
  std::array<uint8_t, 18> definition{};
  definition[0] = 1;
  definition[14] = 2;
  object.symbol(".text$shared", 0, static_cast<int16_t>(shared), coff::classStatic, {definition});  // 4, 5
  object.symbol("shared", 0, static_cast<int16_t>(shared));                                        // 6
  return object.build();
}

// One object of count functions named like C++ member functions of one
// class: the names differ only near their start.
std::string decoratedNamesObject(int count) {
  CoffBuilder object;
  object.machine = zrk::link::coffMachine::amd64;
  object.section(".text", zrk::link::testing::textSection, std::string(static_cast<size_t>(count), '\xC3'));
  object.symbol("start", 0, 1);
  const std::string tail = "@Generated@Benchmark@zrk@@QEAAXPEAVContext@Runtime@3@AEBV?$basic_string@DU?$char_traits@D@std@@@std@@@Z";
  for (int i = 1; i < count; ++i) object.symbol("?member" + std::to_string(i) + tail, static_cast<uint32_t>(i), 1);
  return object.build();
}

// The generated inputs of one program and a response file listing them.
struct Program {
  fs::path folder;
};

const Program& program(const std::string& kind, int count) {
  static std::map<std::string, Program> made;
  const std::string key = kind + std::to_string(count);
  auto found = made.find(key);
  if (found != made.end()) return found->second;
  Program p{fs::temp_directory_path() / ("zrkLinkBenchmark-" + key)};
  fs::create_directories(p.folder);
  std::ofstream list(p.folder / "inputs.rsp");
  if (kind == "exports") {
    std::ofstream definition(p.folder / "exports.def");
    definition << "LIBRARY exports\nEXPORTS\n";
    for (int i = 0; i < count; ++i) definition << "  " << numbered("exported", i) << "\n";
  } else if (kind == "chain") {
    for (int i = 0; i < count; ++i) {
      const std::string name = numbered("o", i) + ".obj";
      std::ofstream(p.folder / name, std::ios::binary) << chainObject(i, count);
      list << name << "\n";
    }
  } else {
    std::ofstream(p.folder / "names.obj", std::ios::binary) << decoratedNamesObject(count);
    list << "names.obj\n";
  }
  return made.emplace(key, p).first->second;
}

bool installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Times one command (a link, or the making of an import library) in the
// program's folder.
void link(benchmark::State& state, const std::string& kind, const std::string& command) {
  const fs::path folder = program(kind, static_cast<int>(state.range(0))).folder;
  const std::string full = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(full.c_str()) != 0) return state.SkipWithError(("failed: " + command).c_str());
}

const std::string zrkCommand = "'" + zrk::platform::testing::buildPath(ZRK_LINK_PROGRAM) +
                               "' -machine:x64 -subsystem:console -Entry:start -out:zrk.exe -Finputs.rsp";
const std::string lldCommand = "ld.lld -m i386pep -e start --subsystem console -o lld.exe @inputs.rsp";
const std::string gnuCommand = "x86_64-w64-mingw32-ld -e start --subsystem console -o ld.exe @inputs.rsp";

void zrkLinkChain(benchmark::State& state) { link(state, "chain", zrkCommand); }
void lldChain(benchmark::State& state) {
  if (!installed("ld.lld")) return state.SkipWithError("ld.lld is not installed (Debian's lld)");
  link(state, "chain", lldCommand);
}
void gnuLdChain(benchmark::State& state) {
  if (!installed("x86_64-w64-mingw32-ld")) return state.SkipWithError("x86_64-w64-mingw32-ld is not installed");
  link(state, "chain", gnuCommand);
}
void zrkLinkNames(benchmark::State& state) { link(state, "names", zrkCommand); }
void lldNames(benchmark::State& state) {
  if (!installed("ld.lld")) return state.SkipWithError("ld.lld is not installed (Debian's lld)");
  link(state, "names", lldCommand);
}

const std::string zrkLibraryCommand = std::string("'") + ZRK_LINK_PROGRAM +
                                      "' -machine:x64 -defToImportLib:exports.dll -implib:zrk.lib exports.def";
const std::string dlltoolCommand = "x86_64-w64-mingw32-dlltool -d exports.def -l dlltool.a";
const std::string llvmDlltoolCommand = "llvm-dlltool -m i386:x86-64 -d exports.def -l llvm.lib";

void zrkLinkImportLibrary(benchmark::State& state) { link(state, "exports", zrkLibraryCommand); }
void dlltoolImportLibrary(benchmark::State& state) {
  if (!installed("x86_64-w64-mingw32-dlltool")) return state.SkipWithError("x86_64-w64-mingw32-dlltool is not installed");
  link(state, "exports", dlltoolCommand);
}
void llvmDlltoolImportLibrary(benchmark::State& state) {
  if (!installed("llvm-dlltool")) return state.SkipWithError("llvm-dlltool is not installed (lldb's llvm)");
  link(state, "exports", llvmDlltoolCommand);
}

#define LINK_BENCHMARK(function, ...) \
  BENCHMARK(function)->__VA_ARGS__->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)

LINK_BENCHMARK(zrkLinkChain, Arg(3000)->Arg(10000));
LINK_BENCHMARK(lldChain, Arg(3000)->Arg(10000));
LINK_BENCHMARK(gnuLdChain, Arg(3000)->Arg(10000));
LINK_BENCHMARK(zrkLinkNames, Arg(50000)->Arg(100000));
LINK_BENCHMARK(lldNames, Arg(50000)->Arg(100000));
LINK_BENCHMARK(zrkLinkImportLibrary, Arg(20000));
LINK_BENCHMARK(dlltoolImportLibrary, Arg(20000));
LINK_BENCHMARK(llvmDlltoolImportLibrary, Arg(20000));

}  // namespace

BENCHMARK_MAIN();
