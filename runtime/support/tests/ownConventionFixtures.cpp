#include "runtime/support/tests/ownConventionFixtures.h"

#include <vector>

namespace ZRK::RunTime::testing {
namespace {

OwnConventionRecorder& recorder() {
  static OwnConventionRecorder current;
  return current;
}

void record(const uintptr_t* words, size_t count) {
  if (recorder()) recorder()(words, count);
}

}  // namespace

void setOwnConventionRecorder(OwnConventionRecorder r) { recorder() = std::move(r); }

}  // namespace ZRK::RunTime::testing

#if defined(ZRK_X86)
extern "C" void ownConventionAdapter2();
extern "C" void ownConventionAdapter3();

// The adapters pass the words as they lie on the stack, the last pushed
// first.
extern "C" void ownConventionRecorded(const uintptr_t* lastFirst, size_t count) {
  std::vector<uintptr_t> words(lastFirst, lastFirst + count);
  std::vector<uintptr_t> inOrder(words.rbegin(), words.rend());
  ZRK::RunTime::testing::record(inOrder.data(), count);
}

const void* ZRK::RunTime::testing::ownConventionRoutine(size_t count) {
  return count == 2 ? reinterpret_cast<const void*>(ownConventionAdapter2)
                    : reinterpret_cast<const void*>(ownConventionAdapter3);
}
#else
const void* ZRK::RunTime::testing::ownConventionRoutine(size_t) {
  return reinterpret_cast<const void*>(static_cast<void (*)(const uintptr_t*, size_t)>(record));
}
#endif
