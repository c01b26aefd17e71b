// zrkLink: the program entry. Installs the interruption handlers, runs one
// link with the UTF-8 arguments as UTF-16 texts, and exits 0 or 1.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ustring.h"
#include "linker/linkRun.h"
#include "platform/consoleControl.h"

int main(int argc, char** argv) {
  zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(zrk::fromUtf8Lossy(argv[i]));
  zrk::link::ConsoleStreams console{
      [](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); },
      [](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stderr); }};
  int result = zrk::link::runLink(arguments, console);
  std::fflush(stdout);
  return zrk::link::exitCodeOf(result);
}
