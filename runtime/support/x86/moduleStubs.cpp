#include "runtime/support/x86/moduleStubs.h"

#include <array>

namespace ZRK::Kernel {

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
