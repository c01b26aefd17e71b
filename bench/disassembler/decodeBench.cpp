// Instructions per second over the host's libc code, i386 and x86-64: the
// whole .text walked linearly, each instruction made into its line.
//
// - opcodeLensExport: what the debugger calls, debug_GetAssemblerCommand
//   found by its link name, each line allocated on the collected heap;
// - opcodeLensDecoder: the decoder alone, one line buffer on the stack;
// - capstoneIter: capstone's cs_disasm_iter with its text, one cs_insn
//   reused, in the same run.
//
// Run: build/bench/bench/disassembler/opcodeLensBench
#include <benchmark/benchmark.h>

#include "disassembler/exportTable.h"
#include "disassembler/instructionDecoder.h"
#include "disassembler/opcodeLens.h"
#include "disassembler/tests/codeCorpus.h"

#if ZRK_HAVE_CAPSTONE
#include <capstone/capstone.h>
#endif

namespace {

using namespace zrk::opcodeLens;

const testing::CodeSection* corpus(bool x64) {
  static const std::optional<testing::CodeSection> i386 =
      testing::readTextSection("/usr/lib/i386-linux-gnu/libc.so.6");
  static const std::optional<testing::CodeSection> x8664 =
      testing::readTextSection("/usr/lib/x86_64-linux-gnu/libc.so.6");
  const std::optional<testing::CodeSection>& section = x64 ? x8664 : i386;
  return section ? &*section : nullptr;
}

dbg_Disasm_Flags modeFlags(bool x64) { return x64 ? longModeFlag : 0; }

void countInstructions(benchmark::State& state, size_t instructions) {
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void opcodeLensExport(benchmark::State& state, bool x64) {
  const testing::CodeSection* code = corpus(x64);
  auto getAssemblerCommand = reinterpret_cast<decltype(&debug_GetAssemblerCommand)>(
      opcodeLens_findExport(getAssemblerCommandLinkName));
  if (code == nullptr || getAssemblerCommand == nullptr) {
    state.SkipWithError("no libc to decode or no export");
    return;
  }
  // The export reads a 30-byte window: the section with room after it.
  std::vector<uint8_t> bytes(code->bytes);
  bytes.resize(bytes.size() + instructionWindow);
  size_t instructions = 0;
  for (auto _ : state) {
    for (size_t offset = 0; offset < code->bytes.size(); ++instructions) {
      int64_t address = static_cast<int64_t>(code->address + offset);
      char16_t* line = nullptr;
      int64_t next = 0;
      getAssemblerCommand(nullptr, nullptr, address, modeFlags(x64), bytes.data() + offset, &line, &next);
      benchmark::DoNotOptimize(line);
      offset += static_cast<size_t>(next - address);
    }
  }
  countInstructions(state, instructions);
}

void opcodeLensDecoder(benchmark::State& state, bool x64) {
  const testing::CodeSection* code = corpus(x64);
  if (code == nullptr) {
    state.SkipWithError("no libc to decode");
    return;
  }
  size_t instructions = 0;
  for (auto _ : state) {
    BoundedText<lineCapacity> line;
    std::span<const uint8_t> bytes = code->bytes;
    for (size_t offset = 0; offset < bytes.size(); ++instructions) {
      offset += static_cast<size_t>(disassembleInstruction({nullptr, nullptr}, code->address + offset,
                                                           modeFlags(x64), bytes.subspan(offset), line));
      benchmark::DoNotOptimize(line.data());
    }
  }
  countInstructions(state, instructions);
}

BENCHMARK_CAPTURE(opcodeLensExport, i386, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(opcodeLensExport, x86_64, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(opcodeLensDecoder, i386, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(opcodeLensDecoder, x86_64, true)->Unit(benchmark::kMillisecond)->UseRealTime();

#if ZRK_HAVE_CAPSTONE
void capstoneIter(benchmark::State& state, bool x64) {
  const testing::CodeSection* code = corpus(x64);
  csh handle;
  if (code == nullptr || cs_open(CS_ARCH_X86, x64 ? CS_MODE_64 : CS_MODE_32, &handle) != CS_ERR_OK) {
    state.SkipWithError("no libc or no capstone");
    return;
  }
  cs_insn* insn = cs_malloc(handle);
  size_t instructions = 0;
  for (auto _ : state) {
    const uint8_t* bytes = code->bytes.data();
    size_t size = code->bytes.size();
    uint64_t address = code->address;
    while (size > 0) {
      if (cs_disasm_iter(handle, &bytes, &size, &address, insn)) {
        benchmark::DoNotOptimize(insn->op_str);
      } else {
        ++bytes;
        --size;
        ++address;
      }
      ++instructions;
    }
  }
  countInstructions(state, instructions);
  cs_free(insn, 1);
  cs_close(&handle);
}
BENCHMARK_CAPTURE(capstoneIter, i386, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(capstoneIter, x86_64, true)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
