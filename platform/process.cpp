#include "platform/process.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/console.h"
#include "platform/foreignLibraries.h"
#include "platform/mappedImages.h"

namespace zrk::platform {

uint32_t currentProcessId() { return static_cast<uint32_t>(::getpid()); }

uint32_t currentThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

ThreadStack currentThreadStack() {
  pthread_attr_t attr;
  ThreadStack bounds{0, 0};
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* low;
    size_t size;
    if (pthread_attr_getstack(&attr, &low, &size) == 0)
      bounds = {reinterpret_cast<uintptr_t>(low) + size, reinterpret_cast<uintptr_t>(low)};
    pthread_attr_destroy(&attr);
  }
  return bounds;
}

__attribute__((noinline)) size_t captureStackBackTrace(size_t framesToSkip, std::span<uintptr_t> entries) {
  constexpr size_t mostEntries = 64;
  constexpr size_t ownFrames = 8;  // this routine, and what a sanitizer's wrapper of backtrace adds
  void* frames[ownFrames + 63 + mostEntries];
  size_t skip = std::min<size_t>(framesToSkip, 63);
  size_t wanted = ownFrames + skip + std::min(entries.size(), mostEntries);
  size_t found = static_cast<size_t>(std::max(::backtrace(frames, static_cast<int>(wanted)), 0));
  // The trace starts where this routine returns to; the frames before it
  // are this routine's own.
  void* ownReturn = __builtin_return_address(0);
  size_t first = 1;
  for (size_t i = 0; i < std::min(found, ownFrames); ++i)
    if (frames[i] == ownReturn) {
      first = i;
      break;
    }
  size_t filled = 0;
  for (size_t i = first + skip; i < found && filled < std::min(entries.size(), mostEntries); ++i)
    entries[filled++] = reinterpret_cast<uintptr_t>(frames[i]);
  return filled;
}

std::u16string executableFileName() {
  // A program image mapped by the process's own loader is the program.
  if (const void* program = recordedProgramImageBase(); program && foreignLibraries())
    if (auto name = foreignLibraries()->fileNameHolding(program)) return *name;
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return path::fromHostPath(std::string_view(buffer, static_cast<size_t>(n)));
}

std::optional<std::u16string> moduleFileName(const void* address) {
  if (foreignLibraries())
    if (auto name = foreignLibraries()->fileNameHolding(address)) return name;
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
