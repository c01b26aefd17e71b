// What the system does around the load of a library, for the collector's
// start-up: whether a thread started during a library's initialisation runs
// before that initialisation ends, and notices of the images (the program,
// its libraries) that come into the process and leave it.
#pragma once

#include <cstddef>

namespace zrk::platform {

// False where a new thread waits for every library initialisation in
// progress to end (Windows: its loader lock), so that an initialisation
// that starts a thread and waits for it never ends.
bool threadsRunDuringLibraryLoad();

struct LoadedImage {
  const void* base;
  size_t size;          // the image's extent from base
  bool ofTheSystem;     // one of the system's own libraries (its folder)
};
using LoadedImageNotice = void (*)(const LoadedImage& image);

// Calls loaded once for every image in the process now, then for every
// image loaded later, and unloaded for every image before it goes, for the
// rest of the process. The notices run inside the system's loader: they
// must not load libraries or wait for other threads. The module that holds
// loaded is kept loaded to the end of the process. Fails, with no notice,
// where the system gives none (Linux, whose collector reads the loaded
// objects' program headers itself); call it once per process.
bool followLoadedImages(LoadedImageNotice loaded, LoadedImageNotice unloaded);

}  // namespace zrk::platform
