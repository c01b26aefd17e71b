#include <cstdlib>

#include "foundation/path.h"
#include "platform/fileIdentity.h"
#include "platform/miniDump.h"

namespace zrk::platform {

std::string miniDumpHostPath(std::u16string_view name) {
  if (const char* folder = std::getenv("ZRK_DUMP_DIR"); folder && *folder)
    return std::string(folder) + "/" + path::hostPath(path::fileName(name));
  return path::hostPath(name);
}

bool writeRequestedMiniDump(const DumpedException* exception) {
  if (!fileExists(miniDumpHostPath(miniDumpRequestFile))) return false;
  return writeMiniDump(miniDumpHostPath(miniDumpFile), exception);
}

}  // namespace zrk::platform
