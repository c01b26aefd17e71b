// zrkCompiler: compiles Zarnik source files (see startup.h for the run).
#include <exception>
#include <vector>

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/commandLine.h"
#include "compiler/compiler/startup.h"
#include "foundation/ustring.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(zrk::fromUtf8Lossy(argv[i]));
  try {
    return static_cast<int>(zrk::compiler::startup::commandLineCompiler(zrk::compiler::joinCommandLine(arguments)));
  } catch (...) {
    // An exception that escaped the run: reported as the program-level
    // handler would, and the run counts as ended fatally.
    zrk::platform::showMessageBox(u"zrkCompiler",
                                  zrk::compiler::MessageManager::exception2string(std::current_exception()));
    return 2;
  }
}
