#include "tools/zrkexec/runtimeModules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "foundation/callingConvention.h"
#include "foundation/exportTable.h"
#include "runtime/kernel/x86/exportTable.h"
#include "runtime/support/exportTable.h"

namespace zrk::exec {

namespace {

// ExitProcess: ends the process with the code; the C library's exit
// handlers run, as the system's process end runs the DLLs' detach.
void ZRK_STDCALL exitProcess(unsigned code) { std::exit(static_cast<int>(code)); }

// The system routines that images built by our tools import, by their
// import names.
const std::array<zrk::ExportEntry, 1> systemStandIns{{
    {"ExitProcess", reinterpret_cast<void*>(&exitProcess)},
}};

void* findStandIn(const char* name) { return zrk::findExport(systemStandIns, name); }

struct Module {
  const char* name;
  void* (*find)(const char* linkName);
};

const std::array<Module, 3> modules{{
    {"zrkkernel.dll", &zrkKernel_findExport},
    {"zrkrun.dll", &zrkRun_findExport},
    {"kernel32.dll", &findStandIn},
}};

const Module* moduleNamed(std::string_view name) {
  for (const Module& module : modules)
    if (std::equal(name.begin(), name.end(), module.name, module.name + std::char_traits<char>::length(module.name),
                   [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; }))
      return &module;
  return nullptr;
}

}  // namespace

bool RuntimeModules::supplies(std::string_view module) const { return moduleNamed(module) != nullptr; }

void* RuntimeModules::routine(std::string_view module, const zrk::loader::ImportEntry& entry) const {
  const Module* supplied = moduleNamed(module);
  if (!supplied || entry.byOrdinal) return nullptr;
  return supplied->find(entry.name.c_str());
}

}  // namespace zrk::exec
