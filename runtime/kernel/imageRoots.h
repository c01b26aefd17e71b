// The collector's static roots where the system tells which images come
// and go (Windows): the data sections of the program and of every library
// that is not the system's own.
#pragma once

namespace ZRK::Kernel {

// Called once, when the collector starts. Where the platform follows the
// loaded images, their data sections become the collector's static roots
// (added at load, removed at unload) in place of the collector's own walk
// over every writable page of every image; elsewhere (Linux) the collector
// keeps finding them itself.
void followImageRoots();

}  // namespace ZRK::Kernel
