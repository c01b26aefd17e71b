#include "runtime/kernel/traceLog.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "foundation/ustring.h"
#include "platform/settingsStore.h"

namespace ZRK::Kernel {

namespace {

unsigned readUserTraceLevel() {
  try {
    return readTraceLevel(zrk::platform::SettingsStore::user());
  } catch (...) {
    // An unreadable store is a missing setting.
    return 0;
  }
}

unsigned level_ = readUserTraceLevel();

void append(std::string_view text) {
  int saved = errno;
  if (FILE* file = std::fopen(std::string(traceLogFileName).c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  errno = saved;
}

bool lineLogged(unsigned level) { return level_ != 0 && level_ >= level; }

}  // namespace

unsigned readTraceLevel(const zrk::platform::SettingsStore& store) {
  return store.readDword(kernelSettingsKey, traceLevelValueName).value_or(0);
}

unsigned traceLevel() { return level_; }
void setTraceLevel(unsigned level) { level_ = level; }

void zrkLogPrintf(unsigned level, std::string_view format, std::initializer_list<zrk::FormatArg> args) {
  if (level_ > level) append(zrk::formatNarrow(format, args));
}

void ZRKLog(unsigned level, std::string_view text) {
  if (lineLogged(level)) append(zrk::format(std::string_view("%s\n"), text));
}

void ZRKLogW(unsigned level, std::u16string_view text) {
  if (lineLogged(level)) append(zrk::format(std::string_view("%S\n"), text));
}

}  // namespace ZRK::Kernel
