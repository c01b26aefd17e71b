// What the IDE's command line decides at start-up: the script options, the
// locale, the document shown first (start-up project, another file, a
// debugger attached to a process, or the Welcome page), whether the
// examples set-up runs, and the default directory of new projects.
//
// The command line arrives parsed (positional texts and options with their
// values); an option is asked for by name, case-blind, its first occurrence
// counting.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/program/outputStream.h"

namespace zrk::ide::shell::qel {

// The values of an option, nullopt when it is absent.
using optionFinder = std::function<std::optional<std::vector<std::u16string>>(std::u16string_view name)>;

// The value of an option given with exactly one value.
std::optional<std::u16string> singleValue(const optionFinder& find, std::u16string_view name);
// A text as the run time converts it to `unsigned` (32 bits); nullopt when
// it does not convert.
std::optional<uint32_t> toUnsigned(std::u16string_view text);

struct scriptOptions {
  std::u16string scriptFile;      // empty: no scripted run
  std::u16string scriptPlatform;  // empty: "Win32"
};
// "script" and "platform" with exactly one value each set their field;
// otherwise the field keeps its value.
void applyScriptOptions(const optionFinder& find, scriptOptions& options);

// "locale" with exactly one value that converts to unsigned sets the GUI
// thread's locale; when the system refuses it, "Args: invalid /locale:%s\n"
// is written to messages. Anything else does nothing, silently.
void applyLocale(const optionFinder& find, const std::function<bool(uint32_t locale)>& setThreadLocale,
                 program::outputStream& messages);

struct startupDocument {
  enum class kind : uint8_t { project, file, attach, welcome };
  kind what = kind::welcome;
  std::u16string name;     // project, file
  uint32_t processId = 0;  // attach
  bool operator==(const startupDocument&) const = default;
};
// The first positional argument naming an existing file opens: a project
// when its extension is "prj6" or "zrkprj" (any case), else in its editor;
// otherwise "attachpid" with one number attaches; otherwise the Welcome page.
startupDocument chooseStartupDocument(const std::vector<std::u16string>& positional, const optionFinder& find,
                                      const std::function<bool(std::u16string_view)>& fileExists);

// The examples set-up runs on a start without any argument while
// "DemoInstallPath" is empty and "DemoInstall" is 0.
bool needsExamplesSetUp(bool noArguments, std::u16string_view demoInstallPath, uint32_t demoInstall);

// The default directory of new projects: "baseDir" when set, else the
// user's documents folder ("Personal") with "Zarnik Projects\", else the
// current directory. Neither created nor tested.
std::u16string _get_BaseDirectory(std::u16string_view baseDir, std::optional<std::u16string> personal,
                                  std::u16string_view currentDirectory);

}  // namespace zrk::ide::shell::qel
