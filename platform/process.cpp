#include "platform/process.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/console.h"

namespace zrk::platform {

uint32_t currentProcessId() { return static_cast<uint32_t>(::getpid()); }

uint32_t currentThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

std::u16string executableFileName() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return path::fromHostPath(std::string_view(buffer, static_cast<size_t>(n)));
}

std::optional<std::u16string> moduleFileName(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || !info.dli_fname) return std::nullopt;
  std::string name = info.dli_fname;
  if (char* full = ::realpath(info.dli_fname, nullptr)) {
    name = full;
    std::free(full);
  }
  return path::fromHostPath(name);
}

void debugOutput(std::u16string_view text) {
  if (const char* on = std::getenv("ZRK_DEBUG_OUTPUT"); on && *on) writeConsole(ConsoleStream::error, text);
}

void showMessageBox(std::u16string_view title, std::u16string_view text) {
  std::u16string block = u"[";
  block += title;
  block += u"]\n";
  block += text;
  if (block.back() != u'\n') block += u'\n';
  writeConsole(ConsoleStream::error, block);
}

}  // namespace zrk::platform
