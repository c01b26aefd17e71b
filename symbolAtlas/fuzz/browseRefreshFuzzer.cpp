// libFuzzer target for the browse database's loading: the input drives the
// record writer through a random sequence of calls (source files, scopes of
// every kind, records of every member kind nested at random, file-level
// dependencies), which writes a browse file and its scope files into a
// folder of the process; then bytes of those files are changed as the input
// says, and a database refreshes the browse file twice and answers a few
// queries. Every failure must be one of the library's errors or a run-time
// error; a crash, a hang, an overrun or another exception is a finding.
//   ASAN_OPTIONS=detect_odr_violation=0 build/fuzz/symbolAtlas/browseRefreshFuzzer -max_len=4096 -max_total_time=120 -timeout=5
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/path.h"
#include "platform/process.h"
#include "runtime/kernel/runTimeError.h"
#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/recordCalls.h"
#include "symbolAtlas/symbolAtlasDll.h"
#include "symbolAtlas/tests/recordGenerator.h"

namespace {

using namespace zrk;

const std::filesystem::path& folder() {
  static const std::filesystem::path made =
      std::filesystem::temp_directory_path() / ("zrk-browseRefreshFuzzer-" + std::to_string(platform::currentProcessId()));
  return made;
}

std::u16string textFolder() { return path::fromHostPath(folder().string()); }

// Scope and file names from a small pool, so that records meet again.
std::u16string poolName(FuzzedDataProvider& input) {
  static const char16_t* const names[] = {u"list", u"List", u"core", u"ns\\map{K}", u"worker", u"_global", u""};
  return names[input.ConsumeIntegralInRange<size_t>(0, std::size(names) - 1)];
}

// A member record: any alternative but the file, scope, scope-file-info and
// unknown kinds, which the writer does not take inside a scope.
browseRecord::record memberRecord(FuzzedDataProvider& input, testing::recordGenerator& generate) {
  static const std::vector<size_t> alternatives = [] {
    std::vector<size_t> taken;
    for (size_t k = 3; k < std::variant_size_v<browseRecord::record>; ++k)
      if (k != testing::recordGenerator::unknownIndex) taken.push_back(k);
    return taken;
  }();
  browseRecord::record r = generate.make(alternatives[input.ConsumeIntegralInRange<size_t>(0, alternatives.size() - 1)]);
  // Keep the names few, so that look-ups and numbering meet them again.
  std::visit(
      [&](auto& value) {
        if constexpr (requires { value.name; }) {
          if (input.ConsumeBool()) value.name = poolName(input);
        }
      },
      r);
  return r;
}

void writeScope(FuzzedDataProvider& input, browseRecordStream& writer, testing::recordGenerator& generate) {
  std::vector<std::pair<closingCall, uint32_t>> open;
  for (int n = input.ConsumeIntegralInRange(0, 24); n > 0 && input.remaining_bytes() > 0; --n) {
    if (!open.empty() && input.ConsumeIntegralInRange(0, 3) == 0) {
      open.back().first(writer, open.back().second);
      open.pop_back();
      continue;
    }
    browseRecord::record r = memberRecord(input, generate);
    openingResult answered = callRecord(writer, r);
    if (auto close = closingOf(r); close && answered.answer == browseCommonTypes::readSkipResponse::read)
      open.emplace_back(close, answered.identifier);
  }
  for (; !open.empty(); open.pop_back()) open.back().first(writer, open.back().second);
}

// The browse file and the scope files that the writer wrote.
std::vector<std::u16string> writeUnit(FuzzedDataProvider& input, const std::u16string& browseFile) {
  testing::recordGenerator generate(input.ConsumeIntegral<uint32_t>());
  std::vector<std::u16string> files{browseFile};
  fileOutputStream out(browseFile);
  auto writer = symbolAtlasDll::_getWriter(out, textFolder(), nullptr);
  for (int f = input.ConsumeIntegralInRange(0, 3); f > 0; --f) {
    openingResult file = writer->fileInfoStart(
        {poolName(input) + u".zar", input.ConsumeIntegralInRange<uint64_t>(0, 2), input.ConsumeIntegralInRange<uint32_t>(0, 1)});
    for (int s = input.ConsumeIntegralInRange(0, 4); s > 0; --s) {
      browseRecord::scopeStart scope{poolName(input), {}, input.ConsumeIntegralInRange<uint8_t>(0, 3), {}};
      for (int p = input.ConsumeIntegralInRange(0, 2); p > 0; --p) scope.typeParameters.push_back(u"T");
      openingResult opened = writer->scopeStart(scope);
      if (opened.answer == browseCommonTypes::readSkipResponse::skip) continue;
      files.push_back(symbolAtlasDll::_getScopeFileName(
          scope.name, static_cast<int32_t>(scope.typeParameters.size()), scope.kind, textFolder()));
      writeScope(input, *writer, generate);
      writer->scopeEnd(opened.identifier);
    }
    if (input.ConsumeBool()) writer->scopeDependency({poolName(input), input.ConsumeIntegral<uint8_t>()});
    writer->fileInfoEnd(file.identifier);
  }
  out.close();
  return files;
}

// Changes bytes of the files as the rest of the input says.
void mutate(FuzzedDataProvider& input, const std::vector<std::u16string>& files) {
  for (int n = input.ConsumeIntegralInRange(0, 8); n > 0 && input.remaining_bytes() > 0; --n) {
    std::string name = path::hostPath(files[input.ConsumeIntegralInRange<size_t>(0, files.size() - 1)]);
    std::vector<char> bytes;
    {
      std::ifstream in(name, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (bytes.empty()) continue;
    size_t at = input.ConsumeIntegralInRange<size_t>(0, bytes.size() - 1);
    if (input.ConsumeBool())
      bytes[at] = static_cast<char>(input.ConsumeIntegral<uint8_t>());
    else
      bytes.resize(at);
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

void query(symbolAtlas& db) {
  for (const auto& scope : db._getScope_nd()) {
    (void)scope->section_list();
    (void)scope->inRange(0x100);
    for (const auto& member : scope->_getOnlyMemberInfo_nd()) {
      auto item = debScopeInfo::memberItem(member);
      (void)item->_getName2BrowsePane();
      (void)item->bitmapString();
      if (member.index() == debScopeInfo::clause)
        (void)db._tryGetPredicateByClause(*std::get<debScopeInfo::clause>(member));
      if (member.index() == debScopeInfo::domain) (void)std::get<debScopeInfo::domain>(member)->_getFact_nd();
      (void)db._tryGetSupportedPredicateOrProperty_byItem(*item);
    }
  }
  for (const auto& [file, fingerprint] : db.getFile_nd()) (void)db._getClauseByFileAndOffset(file, 0x10);
  (void)db._tryGetScope_byMaybePartialNameAndArity(u"map", -1, 0);
  (void)db._getMetaClause(u"Main", u"a.zar");
}

// Runs call; the library's errors and the run time's are expected.
template <class Call>
void expected(Call&& call) {
  try {
    call();
  } catch (const Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder() / "locks");
  ::setenv("ZRK_LOCK_DIR", (folder() / "locks").c_str(), 1);
  FuzzedDataProvider input(data, size);
  std::u16string browseFile = textFolder() + u"\\unit.bro";
  try {
    std::vector<std::u16string> files;
    expected([&] { files = writeUnit(input, browseFile); });
    if (files.empty()) return 0;
    mutate(input, files);
    auto db = symbolAtlasDll::_mk_symbolAtlas(textFolder());
    bool refuse = input.ConsumeBool();
    db->userFileCheck([refuse](const std::u16string& name) { return !refuse || !name.ends_with(u"core.zar"); });
    expected([&] { db->refresh(browseFile); });
    expected([&] { db->refresh(browseFile); });
    expected([&] { query(*db); });
  } catch (...) {
    std::abort();
  }
  return 0;
}
