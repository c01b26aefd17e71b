// A scratch folder that stands in for the crash dump's "c:\Temp" while it
// lives ($ZRK_DUMP_DIR), with or without the request file.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <string>

#include "platform/tests/scratchFolder.h"

namespace zrk::platform::testing {

class RequestedDumpFolder {
 public:
  RequestedDumpFolder() { ::setenv("ZRK_DUMP_DIR", folder_.path().c_str(), 1); }
  ~RequestedDumpFolder() { ::unsetenv("ZRK_DUMP_DIR"); }
  RequestedDumpFolder(const RequestedDumpFolder&) = delete;
  RequestedDumpFolder& operator=(const RequestedDumpFolder&) = delete;

  void request() const { std::ofstream(requestPath()).put('\n'); }
  std::string requestPath() const { return folder_.file("ZRKMiniDump.req"); }
  std::string dumpPath() const { return folder_.file("ZRkMiniDump.dmp"); }
  const ScratchFolder& folder() const { return folder_; }

 private:
  ScratchFolder folder_;
};

}  // namespace zrk::platform::testing
