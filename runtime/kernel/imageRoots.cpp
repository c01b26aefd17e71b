#include "runtime/kernel/imageRoots.h"

#include "platform/libraryLoading.h"
#include "runtime/kernel/moduleRoots.h"

#define GC_THREADS
#include <gc/gc.h>

namespace ZRK::Kernel {

namespace {

// The system's libraries hold no collected pointer of ours: what the
// program hands the system lives in the system's heaps and objects, which
// the collector never scanned. Under wine their data is megabytes, which
// every collection would scan.
void addRoots(const zrk::platform::LoadedImage& image) {
  if (image.ofTheSystem) return;
  for (const DataSection& section : loadedImageDataSections(image.base, image.size))
    GC_add_roots(reinterpret_cast<void*>(section.start), reinterpret_cast<void*>(section.end));
}

// Every root inside the image's extent goes with it.
void removeRoots(const zrk::platform::LoadedImage& image) {
  auto* start = static_cast<char*>(const_cast<void*>(image.base));
  GC_remove_roots(start, start + image.size);
}

}  // namespace

void followImageRoots() {
  if (zrk::platform::followLoadedImages(addRoots, removeRoots)) GC_set_no_dls(1);
}

}  // namespace ZRK::Kernel
