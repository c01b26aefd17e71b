#include "platform/threadStack.h"

#include <pthread.h>

namespace zrk::platform {

ThreadStack currentThreadStack() {
  pthread_attr_t attr;
  ThreadStack bounds{0, 0};
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* low;
    size_t size;
    if (pthread_attr_getstack(&attr, &low, &size) == 0)
      bounds = {reinterpret_cast<uintptr_t>(low) + size, reinterpret_cast<uintptr_t>(low)};
    pthread_attr_destroy(&attr);
  }
  return bounds;
}

}  // namespace zrk::platform
