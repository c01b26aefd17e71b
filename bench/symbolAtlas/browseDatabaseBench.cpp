// The browse database over the browse information of 500 units and 5000
// scopes, written once through the record writer: each unit has a source
// file of its own with 8 scopes (an interface, a class declaration and an
// implementation of a few predicates, clauses and domains) and mentions one
// of 50 shared source files of 20 interfaces each, as units mention the
// interfaces they include. Measured: loading all 500 browse files into a
// new database, and refreshing one unit in a loaded database, each refresh
// inside its browse file's lock as the development environment runs it.
// The counter scopeFilesRead is the number of scope files that one
// operation read: a refresh rebuilds the unit's own scopes and keeps the
// shared ones, whose scope files did not change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/process.h"
#include "symbolAtlas/symbolAtlasDll.h"

namespace {

using namespace zrk;
using browseCommonTypes::readSkipResponse;

constexpr int unitCount = 500;
constexpr int sharedFileCount = 50;
constexpr int scopesPerSharedFile = 20;
constexpr int scopesPerUnit = 8;

std::u16string number(int n) { return fromUtf8(std::to_string(n)); }

std::u16string outputDirectory() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = std::filesystem::temp_directory_path() /
                                 ("zrk-browseDatabaseBench-" + std::to_string(platform::currentProcessId()));
    std::filesystem::create_directories(made / "locks");
    ::setenv("ZRK_LOCK_DIR", (made / "locks").c_str(), 1);
    return made;
  }();
  return path::fromHostPath(folder.string());
}

std::u16string browseFileOf(int unit) { return outputDirectory() + u"\\unit" + number(unit) + u".bro"; }

// The body of a scope: predicates with arguments, clauses with code and
// variables, a domain with functors.
void writeScopeBody(browseRecordStream& writer, const std::u16string& prefix, bool implementation) {
  browseCommonTypes::typeName integer{u"", 0, u"integer", 0};
  for (int p = 0; p < 6; ++p) {
    std::u16string name = prefix + u"_p" + number(p);
    if (implementation) {
      auto code = static_cast<uint32_t>(0x100 * (p + 1));
      uint32_t clause = writer.clauseInfoStart({name, 0, 1, 0x01, 2, {code, code + 0xF0}, {}, {12, 32, 5, 6}}).identifier;
      writer.argumentInfo({u"X", integer, 1});
      writer.variableInfo({u"X", integer, {}, {{code, code + 0x10}}, browseCommonTypes::varEBPRegisterBase{-4}});
      writer.clauseInfoEnd(clause);
    } else {
      uint32_t predicate = writer.predicateInfoStart({name, 0x01, 2, {}}).identifier;
      writer.argumentInfo({u"X", integer, 1});
      writer.argumentInfo({u"Y", integer, 4});
      writer.predicateInfoEnd(predicate);
    }
  }
  uint32_t domain = writer.domainInfoStart({prefix + u"_shape", {}, 1, {}}).identifier;
  for (int f = 0; f < 3; ++f) {
    uint32_t functor = writer.domainFunctorAlternativeStart2({u"f" + number(f), {}}).identifier;
    writer.argumentInfo({u"A", integer, 1});
    writer.domainFunctorAlternativeEnd(functor);
  }
  writer.domainInfoEnd(domain);
}

void writeScope(browseRecordStream& writer, const std::u16string& name, browseCommonTypes::scopeKind kind) {
  openingResult scope = writer.scopeStart({name, {}, kind, {}});
  if (scope.answer == readSkipResponse::skip) return;
  writeScopeBody(writer, name, kind == 2);
  writer.scopeEnd(scope.identifier);
}

// Writes the browse files of all units and their scope files, once.
void writeUnits() {
  static const bool written = [] {
    for (int unit = 0; unit < unitCount; ++unit) {
      std::u16string browseFile = browseFileOf(unit);
      symbolAtlasDll::guardFileOperation(browseFile, [&] {
        fileOutputStream out(browseFile);
        auto writer = symbolAtlasDll::_getWriter(out, outputDirectory(), nullptr);
        int shared = unit % sharedFileCount;
        uint32_t sharedFile = writer->fileInfoStart({u"shared" + number(shared) + u".zar", 1, 1}).identifier;
        for (int s = 0; s < scopesPerSharedFile; ++s)
          writeScope(*writer, u"shared" + number(shared) + u"_i" + number(s), 0);
        writer->fileInfoEnd(sharedFile);
        uint32_t own = writer->fileInfoStart({u"unit" + number(unit) + u".zar", 1, 1}).identifier;
        for (int s = 0; s < scopesPerUnit; ++s) {
          auto kind = static_cast<browseCommonTypes::scopeKind>(s % 3);
          writeScope(*writer, u"unit" + number(unit) + u"_s" + number(s), kind);
        }
        writer->fileInfoEnd(own);
        out.close();
        return true;
      });
    }
    return true;
  }();
  benchmark::DoNotOptimize(written);
}

void refresh(symbolAtlas& db, const std::u16string& browseFile) {
  symbolAtlasDll::guardFileOperation(browseFile, [&] {
    db.refresh(browseFile);
    return true;
  });
}

std::shared_ptr<symbolAtlas> loadAll() {
  auto db = symbolAtlasDll::_mk_symbolAtlas(outputDirectory());
  for (int unit = 0; unit < unitCount; ++unit) refresh(*db, browseFileOf(unit));
  return db;
}

// The scopes of db that were not among before: each was read from its
// scope file.
size_t scopesMade(const symbolAtlas& db, const std::set<std::shared_ptr<debScopeInfo>>& before) {
  size_t made = 0;
  for (const auto& scope : db._getScope_nd()) made += before.count(scope) == 0 ? 1 : 0;
  return made;
}

void BM_LoadAllUnits(benchmark::State& state) {
  writeUnits();
  size_t scopes = 0;
  for (auto _ : state) {
    auto db = loadAll();
    scopes = db->_getScope_nd().size();
    benchmark::DoNotOptimize(db);
  }
  // No scope is replaced while loading: each scope made read its file once.
  state.counters["scopeFilesRead"] = static_cast<double>(scopes);
}

void BM_RefreshOneUnit(benchmark::State& state) {
  writeUnits();
  auto db = loadAll();
  const std::u16string browseFile = browseFileOf(unitCount / 2);
  auto all = db->_getScope_nd();
  std::set<std::shared_ptr<debScopeInfo>> before(all.begin(), all.end());
  refresh(*db, browseFile);
  state.counters["scopeFilesRead"] = static_cast<double>(scopesMade(*db, before));
  for (auto _ : state) refresh(*db, browseFile);
}

BENCHMARK(BM_LoadAllUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshOneUnit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(path::hostPath(outputDirectory()));
}
