// The modules a program image imports that zrkexec supplies itself: the run
// time's libraries bind by link name to this build's export tables, and a
// few system routines to stand-ins of our own.
#pragma once

#include "platform/loader/peLoader.h"

namespace zrk::exec {

class RuntimeModules final : public zrk::loader::SuppliedModules {
 public:
  bool supplies(std::string_view module) const override;
  void* routine(std::string_view module, const zrk::loader::ImportEntry& entry) const override;
};

}  // namespace zrk::exec
