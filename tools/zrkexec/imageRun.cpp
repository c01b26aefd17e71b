#include "tools/zrkexec/imageRun.h"

#include "foundation/ustring.h"
#include "platform/console.h"
#include "platform/loader/peLoader.h"
#include "runtime/kernel/sourcePositions.h"
#include "tools/zrkexec/runtimeModules.h"

namespace zrk::exec {

int runImage(const std::u16string& image) {
  RuntimeModules runtime;
  zrk::loader::PeLoader loader(runtime, [](const void*) { ZRK::Kernel::forgetSourcePositions(); });
  zrk::platform::installForeignLibraries(&loader);
  zrk::loader::LoadFailure why;
  zrk::loader::LoadedModule* program = loader.loadProgram(image, why);
  if (!program) {
    zrk::platform::writeConsole(zrk::platform::ConsoleStream::error, fromUtf8Lossy(loader.lastMessage() + "\n"));
    return loadFailedExitCode;
  }
  return static_cast<int>(zrk::loader::PeLoader::runProgram(*program));
}

}  // namespace zrk::exec
