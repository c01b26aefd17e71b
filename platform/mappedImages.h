// The images recorded through imageBase.h, for the system's half of it
// (imageBase.cpp of each system), which asks them before the system.
#pragma once
#include <cstdint>
#include <optional>

namespace zrk::platform {

// The base of the recorded image that holds address; fails when none does.
std::optional<uintptr_t> recordedImageHolding(uintptr_t address);

// The image recorded as the program's own, or null.
const void* recordedProgramImageBase();

}  // namespace zrk::platform
