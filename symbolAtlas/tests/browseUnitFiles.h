// Browse files on disk for the database's tests, written as the compiler
// writes them: through the record writer, under the browse file's lock, the
// scope files beside the browse file. A unit is its source files, each with
// its scopes (each with the records of its body) and its file-level scope
// dependencies.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/path.h"
#include "platform/fileTime.h"
#include "platform/tests/scratchFolder.h"
#include "symbolAtlas/browseFileNames.h"
#include "symbolAtlas/recordCalls.h"
#include "symbolAtlas/symbolAtlasDll.h"

namespace zrk::testing {

// A record of a scope's body, or (without one) the end of the innermost
// record still open. Records left open are closed at the scope's end.
struct bodyStep {
  std::optional<browseRecord::record> value;
};
inline const bodyStep endRecord{};

struct scopeSource {
  browseRecord::scopeStart start;
  std::vector<bodyStep> body;
};

struct sourceFile {
  browseRecord::fileInfoStart start;
  std::vector<scopeSource> scopes;
  std::vector<browseRecord::scopeDependency> dependencies;
};

// Replays records into a callback object, closing what they open.
inline void replayRecords(browseRecordStream& callback, const std::vector<bodyStep>& steps) {
  std::vector<std::pair<closingCall, uint32_t>> open;
  for (const bodyStep& step : steps) {
    if (!step.value) {
      open.back().first(callback, open.back().second);
      open.pop_back();
      continue;
    }
    openingResult answered = callRecord(callback, *step.value);
    EXPECT_FALSE(answered.code) << "a record was refused";
    if (auto close = closingOf(*step.value)) open.emplace_back(close, answered.identifier);
  }
  for (; !open.empty(); open.pop_back()) open.back().first(callback, open.back().second);
}

// Writes browseFile and the scope files of its changed scopes beside it.
inline void writeBrowseFile(const std::u16string& browseFile, const std::vector<sourceFile>& files) {
  symbolAtlasDll::guardFileOperation(browseFile, [&] {
    fileOutputStream out(browseFile);
    auto writer = symbolAtlasDll::_getWriter(out, path::directory(browseFile), nullptr);
    for (const sourceFile& file : files) {
      openingResult opened = writer->fileInfoStart(file.start);
      for (const scopeSource& scope : file.scopes) {
        openingResult scopeOpened = writer->scopeStart(scope.start);
        EXPECT_FALSE(scopeOpened.code);
        if (scopeOpened.answer == browseCommonTypes::readSkipResponse::skip) continue;
        replayRecords(*writer, scope.body);
        writer->scopeEnd(scopeOpened.identifier);
      }
      for (const auto& dependency : file.dependencies) EXPECT_FALSE(writer->scopeDependency(dependency));
      writer->fileInfoEnd(opened.identifier);
    }
    out.close();
    return true;
  });
}

// A scratch folder whose locks are its own.
class browseFolder {
 public:
  browseFolder() {
    std::filesystem::create_directories(folder_.path() / "locks");
    ::setenv("ZRK_LOCK_DIR", (folder_.path() / "locks").c_str(), 1);
  }
  ~browseFolder() { ::unsetenv("ZRK_LOCK_DIR"); }

  // The folder, and a file of it, in the system's text form.
  std::u16string directory() const { return path::fromHostPath(folder_.path().string()); }
  std::u16string file(std::u16string_view name) const { return directory() + u"\\" + std::u16string(name); }
  std::u16string scopeFile(const browseRecord::scopeStart& scope) const {
    return browseRecord::_getScopeFileName(scope.name, static_cast<int32_t>(scope.typeParameters.size()), scope.kind,
                                           file(u""));
  }
  // Moves a file's last-change time by one second.
  static void touch(const std::u16string& name) {
    auto attributes = platform::getFileAttributes(name);
    ASSERT_TRUE(attributes);
    ASSERT_TRUE(platform::setFileTimes(name, attributes->lastAccessTime, attributes->lastWriteTime + 10'000'000));
  }

 private:
  platform::testing::ScratchFolder folder_;
};

}  // namespace zrk::testing
