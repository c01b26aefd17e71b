#include "platform/libraryLoading.h"

namespace zrk::platform {

bool threadsRunDuringLibraryLoad() { return true; }

bool followLoadedImages(LoadedImageNotice, LoadedImageNotice) { return false; }

}  // namespace zrk::platform
