#include "runtime/support/x86/moduleStubs.h"

#include <array>

#include "runtime/kernel/callProfile.h"

extern "C" {
// The module's goal, when the module has one.
void _ZARNIK_Goal() __attribute__((weak));
extern uint8_t zrkModule_profileFlag __attribute__((visibility("hidden")));
}

namespace ZRK::Kernel {

// Constant words with the kernel's addresses: the loader binds them when it
// maps the module, before any of its code runs.
const ProfileReport registeredCall = &RegisteredCall;
const ProfileReport registeredCallMinProfile = &RegisteredCallMinProfile;
const ProfileReport registeredCall7 = &RegisteredEndCall;

void start() {
  InitiateProfile();
  zrkModule_profileFlag = 1;
}
void stop() { zrkModule_profileFlag = 0; }
int _ProfileCountIsStarted() { return zrkModule_profileFlag; }

int profileKindOfGoal(const uint8_t* entry) {
  constexpr uint8_t callInstruction = 0xE8, breakpoint = 0xCC, pushEbp = 0x55;
  if (entry == nullptr) return 0;
  if (entry[0] == callInstruction || (entry[0] == breakpoint && entry[5] == pushEbp)) return 2;
  return 0;
}

int _UnitGeneratedWithProfile() { return profileKindOfGoal(reinterpret_cast<const uint8_t*>(&_ZARNIK_Goal)); }

namespace {
const std::array<zrk::ExportEntry, 8> stubs{{
    {"?Call@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Call)},
    {"?CallMinProfile@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&CallMinProfile)},
    {"?Call7@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Call7)},
    {"?allocastack@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&allocastack)},
    {"?start@Kernel@ZRK@@YGXXZ", reinterpret_cast<void*>(&start)},
    {"?stop@Kernel@ZRK@@YGXXZ", reinterpret_cast<void*>(&stop)},
    {"_ProfileCountIsStarted", reinterpret_cast<void*>(&_ProfileCountIsStarted)},
    {"_UnitGeneratedWithProfile", reinterpret_cast<void*>(&_UnitGeneratedWithProfile)},
}};
}  // namespace

std::span<const zrk::ExportEntry> moduleStubTable() { return stubs; }

}  // namespace ZRK::Kernel
