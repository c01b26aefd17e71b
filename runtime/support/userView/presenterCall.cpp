#include "runtime/support/userView/presenterCall.h"

#include <cstdint>

#include "runtime/kernel/x86/executionModel.h"
#include "runtime/support/descriptors/typeKinds.h"
#include "runtime/support/ownConventionCall.h"

extern "C" uintptr_t zrkRun_callPushingWords(const void* routine, const uintptr_t* words, size_t count,
                                             uintptr_t thisValue) __attribute__((visibility("hidden")));

namespace ZRK::RunTime {

namespace {

using descriptors::CallingConvention;

// One call, run under a trap record: no C++ object lives in its frame.
struct PresenterCall {
  const UserViewRequest* request;
  const char16_t* text;
  size_t length;  // of text, at most maximalUserViewAnswer
  bool tooManyArguments;
};

// The text's length up to the answer's limit, read under the trap record.
void measure(PresenterCall* c) {
  c->length = 0;
  if (c->text)
    while (c->length < maximalUserViewAnswer && c->text[c->length] != 0) ++c->length;
}

void call(const void* argument) {
  auto* c = static_cast<PresenterCall*>(const_cast<void*>(argument));
  const UserViewRequest& r = *c->request;
  const bool isVirtual = r.presenter < firstPresenterAddress;
  const uintptr_t value = r.value;
  const void* routine = reinterpret_cast<const void*>(uintptr_t{r.presenter});
  if (isVirtual) {
    const auto* methods = *reinterpret_cast<const uint8_t* const*>(value);
    routine = *reinterpret_cast<const void* const*>(methods + r.presenter);
  }
  uintptr_t further[maximalPresenterArguments];
  size_t n = 0;
  if (!isVirtual && r.arguments != 0)
    for (const auto* word = reinterpret_cast<const uintptr_t*>(uintptr_t{r.arguments}); *word != 0; ++word) {
      if (n == maximalPresenterArguments) {
        c->tooManyArguments = true;
        return;
      }
      further[n++] = *word;
    }
  uintptr_t words[maximalPresenterArguments + 2];
  size_t count = 0;
  if (static_cast<CallingConvention>(r.convention) == CallingConvention::zarnik) {
    const char16_t* result = nullptr;
    for (size_t i = 0; i < n; ++i) words[count++] = further[i];
    words[count++] = value;
    words[count++] = reinterpret_cast<uintptr_t>(&result);
    callOwnConvention(routine, words, count);
    c->text = result;
    measure(c);
    return;
  }
  if (static_cast<CallingConvention>(r.convention) == CallingConvention::thiscall) {
    c->text = reinterpret_cast<const char16_t*>(zrkRun_callPushingWords(routine, words, 0, value));
    measure(c);
    return;
  }
  words[count++] = value;
  for (size_t i = 0; i < n; ++i) words[count++] = further[i];
  c->text = reinterpret_cast<const char16_t*>(zrkRun_callPushingWords(routine, words, count, 0));
  measure(c);
}

}  // namespace

std::u16string presentUserView(const UserViewRequest& request) {
  switch (static_cast<CallingConvention>(request.convention)) {
    case CallingConvention::zarnik:
    case CallingConvention::c:
    case CallingConvention::stdcall: break;
    case CallingConvention::thiscall:
      if (request.presenter >= firstPresenterAddress) return std::u16string(notVirtualThisCallAnswer);
      break;
    default: return std::u16string(unsupportedConventionAnswer);
  }
  PresenterCall c{&request, nullptr, 0, false};
  if (ZRK::Kernel::zrkKernel_runTrapped(call, &c) != nullptr || c.tooManyArguments) return std::u16string(presenterExceptionAnswer);
  return std::u16string(c.text ? c.text : u"", c.length);
}

}  // namespace ZRK::RunTime
