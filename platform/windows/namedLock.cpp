#include "platform/namedLock.h"

#include "foundation/exception.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

// Object names may not hold a backslash (it separates a namespace such as
// "Local\" from the name): a file name in a lock's name keeps its shape with
// slashes instead.
std::u16string objectName(std::u16string_view name) {
  std::u16string text(name);
  for (auto& c : text)
    if (c == u'\\') c = u'/';
  return text;
}

// Owns a handle of the system's, closed with the last user.
struct Handle {
  explicit Handle(HANDLE h) : handle(h) {}
  ~Handle() { CloseHandle(handle); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE handle;
};

}  // namespace

// The system's named mutex: re-entrant within its owning thread, and
// released by the system, as "abandoned", when its owner ends without
// releasing it.
struct NamedLock::Shared : Handle {
  using Handle::Handle;
};

NamedLock::NamedLock(std::u16string_view name) {
  std::u16string object = objectName(name);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, windows::wide(object));
  if (!mutex)
    throw Exception(u"zrk::namedLock::cannotOpen")
        .with(extraName::fileName, object)
        .with(extraName::errorDescription, windows::systemErrorText(GetLastError()));
  shared_ = std::make_shared<Shared>(mutex);
}

NamedLock::~NamedLock() = default;

bool NamedLock::tryLockFor(std::chrono::milliseconds timeout) {
  DWORD result = WaitForSingleObject(shared_->handle, static_cast<DWORD>(timeout.count()));
  // A mutex whose holder died is handed over abandoned: it is ours now.
  if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) return true;
  if (result == WAIT_TIMEOUT) return false;
  throw Exception(u"zrk::namedLock::lockFailed").with(extraName::errorDescription, windows::systemErrorText(GetLastError()));
}

void NamedLock::lock() {
  DWORD result = WaitForSingleObject(shared_->handle, INFINITE);
  if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED)
    throw Exception(u"zrk::namedLock::lockFailed").with(extraName::errorDescription, windows::systemErrorText(GetLastError()));
}

bool NamedLock::tryLock() { return tryLockFor(std::chrono::milliseconds(0)); }

void NamedLock::unlock() { ReleaseMutex(shared_->handle); }

// The system's named manual-reset event.
struct NamedEvent::State : Handle {
  using Handle::Handle;
};

NamedEvent::NamedEvent(std::u16string_view name) {
  std::u16string object = objectName(name);
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, windows::wide(object));
  if (!event)
    throw Exception(u"zrk::namedEvent::cannotOpen")
        .with(extraName::fileName, object)
        .with(extraName::errorDescription, windows::systemErrorText(GetLastError()));
  state_ = std::make_shared<State>(event);
}

void NamedEvent::set() { SetEvent(state_->handle); }

void NamedEvent::reset() { ResetEvent(state_->handle); }

bool NamedEvent::isSet() const { return WaitForSingleObject(state_->handle, 0) == WAIT_OBJECT_0; }

bool NamedEvent::waitFor(std::chrono::milliseconds timeout) const {
  return WaitForSingleObject(state_->handle, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

}  // namespace zrk::platform
