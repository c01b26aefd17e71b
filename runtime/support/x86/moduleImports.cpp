// The ELF form's import slots (elfForm.h): words bound to the kernel's and
// zrkRun's routines when the module is loaded, as a compiled module's
// import slots are bound to the exports of the same names.
#include <cstdlib>

#include "foundation/callingConvention.h"
#include "runtime/kernel/callProfile.h"
#include "runtime/kernel/moduleStartUp.h"
#include "runtime/support/moduleRegistration.h"

namespace {

// Ends the process, as the system's process exit does.
[[noreturn]] void ZRK_STDCALL exitProcess(unsigned code) { std::exit(static_cast<int>(code)); }

}  // namespace

#define ZRK_IMPORT_SLOT(name, routine)                                                          \
  extern "C" {                                                                                  \
  extern const void* const zrkImport_##name __attribute__((visibility("hidden")));            \
  const void* const zrkImport_##name = reinterpret_cast<const void*>(routine);                 \
  }

ZRK_IMPORT_SLOT(KernelUnitInitialization, &ZRK::Kernel::KernelUnitInitialization)
ZRK_IMPORT_SLOT(KernelUnitInitialization2, &ZRK::Kernel::KernelUnitInitialization2)
ZRK_IMPORT_SLOT(KernelUnitTermination, &ZRK::Kernel::KernelUnitTermination)
ZRK_IMPORT_SLOT(ExeInitialization, &ZRK::Kernel::ExeInitialization)
ZRK_IMPORT_SLOT(RunGoal, &ZRK::Kernel::RunGoal)
ZRK_IMPORT_SLOT(ExeTermination, &ZRK::Kernel::ExeTermination)
ZRK_IMPORT_SLOT(RunUnitInitialization, &ZRK::RunTime::RunUnitInitialization)
ZRK_IMPORT_SLOT(InitializationDictionaries, &ZRK::RunTime::InitializationDictionaries)
ZRK_IMPORT_SLOT(RunUnitTermination, &ZRK::RunTime::RunUnitTermination)
ZRK_IMPORT_SLOT(ExitProcess, &exitProcess)
ZRK_IMPORT_SLOT(InitiateProfile, &ZRK::Kernel::InitiateProfile)
ZRK_IMPORT_SLOT(RegisteredCall, &ZRK::Kernel::RegisteredCall)
ZRK_IMPORT_SLOT(RegisteredCallMinProfile, &ZRK::Kernel::RegisteredCallMinProfile)
ZRK_IMPORT_SLOT(RegisteredEndCall, &ZRK::Kernel::RegisteredEndCall)
