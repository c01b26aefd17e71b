// Reading, laying out, relocating and binding a generated image of 100 000
// base relocations and 5000 imports (from one DLL), as the loader does it
// before an image runs; the binding looks each name up in a hash map, as a
// run-time library's export table would be searched.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "linker/coffFormat.h"
#include "linker/tests/coffBuilder.h"
#include "platform/loader/imageLayout.h"
#include "platform/loader/peImage.h"
#include "platform/loader/tests/testImages.h"

namespace {

using namespace zrk::loader;
using namespace zrk::link::testing;

constexpr uint32_t relocationCount = 100000, importCount = 5000;

std::string importName(uint32_t i) { return "?routine" + std::to_string(i) + "@Kernel@ZRK@@YAXXZ"; }

// A data section of relocationCount words: each refers to a data label or,
// for the first importCount, to an import's slot.
std::string generatedImage() {
  CoffBuilder object;
  object.section(".text", textSection, "\xC3");
  object.symbol("_start", 0, 1);
  const uint32_t label = object.symbol("_label", 0, 2);
  std::vector<CoffBuilder::Relocation> relocations;
  std::vector<std::string> names;
  for (uint32_t i = 0; i < importCount; ++i) {
    names.push_back(importName(i));
    relocations.push_back({4 * i, object.symbol("__imp_" + names.back(), 0, 0), zrk::link::coff::i386Relocation::dir32});
  }
  for (uint32_t i = importCount; i < relocationCount; ++i)
    relocations.push_back({4 * i, label, zrk::link::coff::i386Relocation::dir32});
  object.section(".data", dataSection, std::string(4 * relocationCount, '\0'), relocations);
  return testing::linkImage({{"main.obj", object.build()}, {"big.lib", testing::importLibrary("big.dll", names)}},
                            {"-Entry:_start", "main.obj", "big.lib"});
}

void readRelocateAndBind(benchmark::State& state) {
  const std::string file = generatedImage();
  if (file.empty()) return state.SkipWithError("the image could not be linked");
  std::unordered_map<std::string, uint32_t> exports;
  for (uint32_t i = 0; i < importCount; ++i) exports.emplace(importName(i), 0x10000000 + 16 * i);
  std::vector<uint8_t> memory;
  for (auto _ : state) {
    LoadFailure why;
    std::optional<PeImage> image = readPeImage(testing::bytesOf(file), why);
    memory.assign(image->sizeOfImage, 0);
    layOut(testing::bytesOf(file), *image, memory);
    relocate(*image, memory, 0x20000000, why);
    bindImports(*image, memory, [&](const ImportedModule&, const ImportEntry& entry, LoadFailure&) -> std::optional<uint32_t> {
      return exports.at(entry.name);
    }, why);
    benchmark::DoNotOptimize(memory.data());
  }
  state.counters["relocations"] = relocationCount;
  state.counters["imports"] = importCount;
}
BENCHMARK(readRelocateAndBind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
