// Throughput of the binary compressor, the expander and CRC-32, in bytes
// per second, with zlib's crc32 over the same buffer as the yardstick.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "runtime/support/binaryCompression.h"
#include "runtime/support/crc32.h"

namespace {

using namespace ZRK::RunTime;

constexpr size_t bufferBytes = 1 << 20;

// Text-like bytes: words from a small vocabulary, so that both stages of
// the compressor have work; and random bytes, which end stored.
const std::vector<uint8_t>& textLike() {
  static const std::vector<uint8_t> data = [] {
    const char* words[] = {"clauses ", "predicates ", "X = Y + 1, ", "foldl(",
                           "\r\n    ", "[H | T]",     "0xA9BD ",     "end implement\r\n"};
    std::mt19937 random(7);
    std::vector<uint8_t> d;
    while (d.size() < bufferBytes) {
      const char* w = words[random() % 8];
      while (*w && d.size() < bufferBytes) d.push_back(static_cast<uint8_t>(*w++));
    }
    return d;
  }();
  return data;
}

const std::vector<uint8_t>& randomBytes() {
  static const std::vector<uint8_t> data = [] {
    std::mt19937 random(11);
    std::vector<uint8_t> d(bufferBytes);
    for (auto& b : d) b = static_cast<uint8_t>(random());
    return d;
  }();
  return data;
}

void BM_Crc32(benchmark::State& state) {
  const auto& data = randomBytes();
  for (auto _ : state) benchmark::DoNotOptimize(Crc32Binary_i(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Crc32);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& data = randomBytes();
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ZlibCrc32);

void BM_CompressText(benchmark::State& state) {
  const auto& data = textLike();
  size_t compressed = 0;
  for (auto _ : state) compressed = CompressBinary(data).size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["ratio"] = static_cast<double>(compressed) / static_cast<double>(data.size());
}
BENCHMARK(BM_CompressText)->Unit(benchmark::kMillisecond);

void BM_CompressRandom(benchmark::State& state) {
  const auto& data = randomBytes();
  for (auto _ : state) benchmark::DoNotOptimize(CompressBinary(data).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CompressRandom)->Unit(benchmark::kMillisecond);

void BM_ExpandText(benchmark::State& state) {
  const auto& data = textLike();
  Binary compressed = CompressBinary(data);
  for (auto _ : state) benchmark::DoNotOptimize(ExpandBinary(compressed.bytes()).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ExpandText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
