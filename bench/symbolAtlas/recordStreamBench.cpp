// Bytes per second of the record stream layer: one million generated browse
// records (every kind, nested up to three deep, strings from a small pool)
// written through the length calculator and the writer into memory, and read
// back record by record, with strings in place and in a string table.
//
// The streams are tens of megabytes: freed memory is kept in the process
// (mallopt), so that the figures are those of the layer and not of the
// system's page faults for fresh memory, which cost more than the writing
// on a virtual machine.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseRecord.h"
#include "symbolAtlas/tests/recordGenerator.h"

namespace {

using namespace zrk;
using recordStreamLayout::stringStorage;

constexpr size_t recordCount = 1'000'000;
constexpr size_t poolSize = 10'000;

// What to write: a record of the pool, or the end of the innermost open
// nesting (close).
struct step {
  static constexpr uint32_t close = ~0u;
  uint32_t record;
};

struct workload {
  std::vector<browseRecord::record> pool;
  std::vector<step> steps;
};

const workload& work() {
  static const workload w = [] {
    workload made;
    testing::recordGenerator generate(2024);
    for (size_t i = 0; i < poolSize; ++i) made.pool.push_back(generate.any());
    size_t open = 0;
    for (size_t i = 0; i < recordCount; ++i) {
      uint32_t index = static_cast<uint32_t>(i % poolSize);
      if (browseRecord::isOpening(made.pool[index]) && open == 3) {
        made.steps.push_back({step::close});
        --open;
      }
      made.steps.push_back({index});
      if (browseRecord::isOpening(made.pool[index]))
        ++open;
      else if (open != 0 && generate.below(4) == 0) {
        made.steps.push_back({step::close});
        --open;
      }
    }
    for (; open != 0; --open) made.steps.push_back({step::close});
    return made;
  }();
  return w;
}

std::vector<uint8_t> writeAll(stringStorage strings) {
  const workload& w = work();
  memoryOutputStream out;
  outputRecordStream_length length(out, strings);
  outputRecordStream writer(out, length, strings);
  browseCommonTypes::version version{u"Zarnik Scope Info", 17, 1, 0};
  uint32_t offsetField = length._writeVersion(version);
  writer._writeVersion(version);
  std::vector<uint32_t> open;
  for (const step& s : w.steps) {
    if (s.record == step::close) {
      writer.endwithNested(open.back());
      open.pop_back();
      continue;
    }
    const browseRecord::record& r = w.pool[s.record];
    browseRecord::writeRecord(length, r);
    uint32_t id = browseRecord::writeRecord(writer, r).identifier;
    if (browseRecord::isOpening(r)) open.push_back(id);
  }
  if (strings == stringStorage::table) writer.flushStringTable(offsetField);
  return out.takeBytes();
}

size_t readAll(const std::vector<uint8_t>& bytes) {
  memoryInputStream in(bytes);
  inputRecordStream stream(in);
  stream._readVersion();
  size_t records = 0;
  while (!stream.endOfStream()) {
    int32_t kind = stream._readKind();
    auto read = browseRecord::readRecord(stream, kind);
    benchmark::DoNotOptimize(read);
    if (kind == recordStreamLayout::stringTableKind) break;
    ++records;
    if (browseRecord::isOpening(read.value)) stream.nested(browseCommonTypes::readSkipResponse::read, nullptr);
  }
  return records;
}

stringStorage storageOf(const benchmark::State& state) {
  return state.range(0) ? stringStorage::table : stringStorage::inPlace;
}

void BM_WriteRecords(benchmark::State& state) {
  work();
  size_t bytes = 0;
  for (auto _ : state) {
    auto written = writeAll(storageOf(state));
    bytes = written.size();
    benchmark::DoNotOptimize(written.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
  state.counters["records"] = static_cast<double>(recordCount);
  state.counters["streamMB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadRecords(benchmark::State& state) {
  const std::vector<uint8_t> bytes = writeAll(storageOf(state));
  size_t records = 0;
  for (auto _ : state) records = readAll(bytes);
  if (records != recordCount) state.SkipWithError("the stream did not read back whole");
  state.SetBytesProcessed(static_cast<int64_t>(bytes.size() * state.iterations()));
  state.counters["streamMB"] = static_cast<double>(bytes.size()) / 1e6;
}

BENCHMARK(BM_WriteRecords)->ArgName("stringTable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecords)->ArgName("stringTable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
