#include "platform/namedThread.h"

#include <pthread.h>

#include <climits>
#include <memory>
#include <string>

namespace zrk::platform {
namespace {

struct Start {
  std::string name;
  std::function<void()> body;
};

void* threadMain(void* argument) {
  std::unique_ptr<Start> start(static_cast<Start*>(argument));
  pthread_setname_np(pthread_self(), start->name.substr(0, 15).c_str());
  start->body();
  return nullptr;
}

}  // namespace

bool startNamedThread(std::string_view name, std::function<void()> body, size_t stackSize) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  // The smallest stack keeps room for the sanitizers' instrumentation.
  size_t smallest = PTHREAD_STACK_MIN < 65536 ? 65536 : PTHREAD_STACK_MIN;
  pthread_attr_setstacksize(&attributes, stackSize > smallest ? stackSize : smallest);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  auto start = std::make_unique<Start>(Start{std::string(name), std::move(body)});
  pthread_t thread;
  int result = pthread_create(&thread, &attributes, threadMain, start.get());
  pthread_attr_destroy(&attributes);
  if (result != 0) return false;
  start.release();  // the thread owns it now
  return true;
}

}  // namespace zrk::platform
