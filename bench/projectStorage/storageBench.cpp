// A project tree of 5000 items (a set of item maps of five values each) and
// two targets with their settings, saved once; then loaded by projectKeep,
// read by libxml2's text reader alone (every node; every node with its
// attributes' names and values), and saved again unchanged and changed.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/format.h"
#include "foundation/path.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/storage/xmlOut.h"

namespace {

namespace fs = std::filesystem;
using namespace storage;

constexpr int itemCount = 5000;

fs::path folder() {
  static const fs::path made = [] {
    fs::path f = fs::temp_directory_path() / "zrkStorageBenchmark";
    fs::create_directories(f);
    return f;
  }();
  return made;
}

std::u16string projectFile() { return zrk::path::fromHostPath((folder() / "big.zrkprj").string()); }

zrk::platform::SettingsStore& settings() {
  static zrk::platform::SettingsStore store((folder() / "settings").string());
  return store;
}

mapStoragePtr projectTree() {
  auto root = mapStorage::_new();
  root->version(6);
  root->setValue(u"description", u"A project of many items");
  auto items = root->getSetStorage(u"items", u"name");
  for (int i = 0; i < itemCount; ++i) {
    auto item = mapStorage::_new();
    item->setValue(u"name", zrk::format(u"package%d\\module%d.pack", i / 50, i));
    item->setValue(u"kind", i % 3 == 0 ? u"pack" : u"pro");
    item->setValue_unsigned(u"resourceId", 1000 + i);
    item->setValue_boolean(u"excluded", i % 7 == 0);
    item->setValue(u"folder", zrk::format(u"$(ProDir)\\package%d", i / 50));
    items->insertStorage(item);
  }
  auto targets = root->getListStorage(u"targets");
  for (auto name : {u"Win32", u"x64"}) {
    auto target = mapStorage::_new();
    target->setValue(u"name", name);
    target->setValue(u"linkOptions", u"/SUBSYSTEM:WINDOWS /DEBUG:FULL");
    for (int i = 0; i < 20; ++i)
      target->getListStorage(u"includes")->insert(valueStorage::create(zrk::format(u"$(ProDir)\\inc%d", i)));
    targets->insert(target);
  }
  return root;
}

const std::string& savedBytes() {
  static const std::string bytes = [] {
    documentFile file(projectFile());
    xmlOut::save(file, u"projectData", *projectTree(), true, settings());
    std::ifstream in(zrk::path::hostPath(projectFile()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

// The file read into a tree; the tree of the round before is freed in the
// timed loop too.
void BM_Load(benchmark::State& state) {
  savedBytes();
  for (auto _ : state) benchmark::DoNotOptimize(xmlIn::_tryLoad(projectFile()));
  state.SetBytesProcessed(state.iterations() * savedBytes().size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// The same with the freeing of the tree left out of the time.
void BM_LoadOnly(benchmark::State& state) {
  savedBytes();
  for (auto _ : state) {
    auto document = xmlIn::_tryLoad(projectFile());
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * savedBytes().size());
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

// The file read as the load reads it, then every node pulled by libxml2's
// text reader, each handed to visit.
template <typename Visit>
void readWithLibxml(benchmark::State& state, Visit visit) {
  savedBytes();
  for (auto _ : state) {
    std::ifstream in(zrk::path::hostPath(projectFile()), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    xmlTextReaderPtr reader = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                                 XML_PARSE_NONET);
    while (xmlTextReaderRead(reader) == 1) visit(reader);
    xmlFreeTextReader(reader);
  }
  state.SetBytesProcessed(state.iterations() * savedBytes().size());
}

void BM_LibxmlReaderAlone(benchmark::State& state) {
  int nodes = 0;
  readWithLibxml(state, [&](xmlTextReaderPtr) { ++nodes; });
  benchmark::DoNotOptimize(nodes);
}
BENCHMARK(BM_LibxmlReaderAlone)->Unit(benchmark::kMillisecond);

// The same with every attribute's name and value fetched.
void BM_LibxmlReaderWithAttributes(benchmark::State& state) {
  size_t characters = 0;
  readWithLibxml(state, [&](xmlTextReaderPtr reader) {
    for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
         more = xmlTextReaderMoveToNextAttribute(reader))
      characters += xmlStrlen(xmlTextReaderConstLocalName(reader)) + xmlStrlen(xmlTextReaderConstValue(reader));
    xmlTextReaderMoveToElement(reader);
  });
  benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_LibxmlReaderWithAttributes)->Unit(benchmark::kMillisecond);

// An unchanged tree: serialised, compared with the file, nothing written.
void BM_SaveUnchanged(benchmark::State& state) {
  savedBytes();
  auto tree = projectTree();
  documentFile file(projectFile());
  for (auto _ : state) xmlOut::save(file, u"projectData", *tree, true, settings());
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

// A changed tree: serialised and written through the temporary file.
void BM_SaveChanged(benchmark::State& state) {
  savedBytes();
  auto tree = projectTree();
  documentFile file(projectFile());
  bool flip = false;
  for (auto _ : state) {
    tree->setValue(u"description", (flip = !flip) ? u"one" : u"two");
    xmlOut::save(file, u"projectData", *tree, true, settings());
  }
}
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
