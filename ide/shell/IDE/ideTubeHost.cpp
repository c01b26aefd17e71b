#include "ide/shell/IDE/ideTubeHost.h"

#include "foundation/program/exceptionDump.h"
#include "platform/process.h"

namespace zrk::ide {

void ideTubeHost::presentException(std::exception_ptr trace) {
  program::stringOutputStream text;
  program::dumpException(text, exceptionOfTrace(trace));
  platform::showMessageBox(u"Error", text.text());
}

}  // namespace zrk::ide
