// zrkexec image.exe [arguments]: runs a program image built by our linker
// in the x86 build; its exit code is the image's. The arguments after the
// image are accepted; no routine hands them to the image yet.
#include "foundation/path.h"
#include "platform/console.h"
#include "tools/zrkexec/imageRun.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    zrk::platform::writeConsole(zrk::platform::ConsoleStream::error, u"usage: zrkexec image.exe [arguments]\n");
    return zrk::exec::loadFailedExitCode;
  }
  return zrk::exec::runImage(zrk::path::fromHostPath(argv[1]));
}
