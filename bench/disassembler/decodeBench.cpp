// Instructions decoded per second over the host's i386 libc code: the
// whole section walked linearly, each instruction made into its line (the
// debugger's work per line), beside capstone doing the same walk with its
// text. Run: build/bench/bench/disassembler/opcodeLensBench
#include <benchmark/benchmark.h>

#include "disassembler/instructionDecoder.h"
#include "disassembler/tests/codeCorpus.h"

#if ZRK_HAVE_CAPSTONE
#include <capstone/capstone.h>
#endif

namespace {

using namespace zrk::opcodeLens;

const testing::CodeSection* corpus() {
  static const std::optional<testing::CodeSection> section =
      testing::readTextSection("/usr/lib/i386-linux-gnu/libc.so.6");
  return section ? &*section : nullptr;
}

void opcodeLensLines(benchmark::State& state, dbg_Disasm_Flags flags) {
  const testing::CodeSection* code = corpus();
  if (code == nullptr) {
    state.SkipWithError("no i386 libc to decode");
    return;
  }
  size_t instructions = 0;
  for (auto _ : state) {
    BoundedText<lineCapacity> line;
    std::span<const uint8_t> bytes = code->bytes;
    for (size_t offset = 0; offset < bytes.size();) {
      offset += static_cast<size_t>(
          disassembleInstruction({nullptr, nullptr}, code->address + offset, flags, bytes.subspan(offset), line));
      benchmark::DoNotOptimize(line.data());
      ++instructions;
    }
  }
  state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void BM_opcodeLens(benchmark::State& state) { opcodeLensLines(state, 0); }
void BM_opcodeLensWithColumns(benchmark::State& state) {
  opcodeLensLines(state, addressColumnFlag | bytesColumnFlag);
}
BENCHMARK(BM_opcodeLens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_opcodeLensWithColumns)->Unit(benchmark::kMillisecond);

#if ZRK_HAVE_CAPSTONE
void BM_capstone(benchmark::State& state) {
  const testing::CodeSection* code = corpus();
  csh handle;
  if (code == nullptr || cs_open(CS_ARCH_X86, CS_MODE_32, &handle) != CS_ERR_OK) {
    state.SkipWithError("no i386 libc or no capstone");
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
  state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
  cs_free(insn, 1);
  cs_close(&handle);
}
BENCHMARK(BM_capstone)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
