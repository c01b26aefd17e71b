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

// Data sections of relocationCount words in all (a COFF section counts its
// relocations in 16 bits): each word refers to a data label or, for the
// first importCount, to an import's slot.
std::string generatedImage() {
  constexpr uint32_t perSection = 25000;
  CoffBuilder object;
  object.section(".text", textSection, "\xC3");
  object.symbol("_start", 0, 1);
  const uint32_t label = object.symbol("_label", 0, 2);
  std::vector<std::string> names;
  std::vector<CoffBuilder::Relocation> relocations;
  for (uint32_t i = 0; i < relocationCount; ++i) {
    uint32_t target = label;
    if (i < importCount) {
      names.push_back(importName(i));
      target = object.symbol("__imp_" + names.back(), 0, 0);
    }
    relocations.push_back({4 * (i % perSection), target, zrk::link::coff::i386Relocation::dir32});
    if (relocations.size() == perSection) {
      object.section(".data", dataSection, std::string(4 * perSection, '\0'), std::move(relocations));
      relocations.clear();
    }
  }
  return testing::linkImage({{"main.obj", object.build()}, {"big.lib", testing::importLibrary("big.dll", names)}},
                            {"-Entry:_start", "main.obj", "big.lib"});
}

void readRelocateAndBind(benchmark::State& state) {
  const std::string file = generatedImage();
  if (file.empty()) return state.SkipWithError("the image could not be linked");
  std::unordered_map<std::string, uint32_t> exports;
  for (uint32_t i = 0; i < importCount; ++i) exports.emplace(importName(i), 0x10000000 + 16 * i);
  std::vector<uint8_t> memory;
  size_t relocations = 0, imports = 0;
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
    relocations = image->relocations.size();
    imports = image->imports.at(0).entries.size();
  }
  // What the image really holds, as read.
  state.counters["relocations"] = static_cast<double>(relocations);
  state.counters["imports"] = static_cast<double>(imports);
}
BENCHMARK(readRelocateAndBind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
