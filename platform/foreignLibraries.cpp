#include "platform/foreignLibraries.h"

#include <atomic>

namespace zrk::platform {

namespace {
std::atomic<ForeignLibraries*> installed{nullptr};
}  // namespace

void installForeignLibraries(ForeignLibraries* libraries) { installed.store(libraries); }

ForeignLibraries* foreignLibraries() { return installed.load(); }

}  // namespace zrk::platform
