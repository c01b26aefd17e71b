#include "platform/namedLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "foundation/exception.h"
#include "foundation/ustring.h"

namespace zrk::platform {
namespace {

std::string lockDirectory() {
  std::string dir;
  if (const char* explicitDir = std::getenv("ZRK_LOCK_DIR"); explicitDir && *explicitDir) {
    dir = explicitDir;
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    dir = std::string(runtime) + "/zarnik";
  } else {
    dir = "/tmp/zarnik-" + std::to_string(::getuid());
  }
  ::mkdir(dir.c_str(), 0700);
  return dir;
}

std::string escapedName(std::u16string_view name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : toUtf8Lossy(name)) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                 c == '-';
    if (plain && !(out.empty() && c == '.')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (out.size() > 180) {
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a over the full name
    for (char c : out) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char tail[20];
    std::snprintf(tail, sizeof tail, "~%016llX", static_cast<unsigned long long>(hash));
    out = out.substr(0, 160) + tail;
  }
  return out;
}

}  // namespace

std::string namedObjectPath(std::u16string_view name, std::string_view suffix) {
  return lockDirectory() + "/" + escapedName(name) + std::string(suffix);
}

// One record per name and process: the thread that holds the lock, its
// depth, and the descriptor that carries the cross-process lock.
struct NamedLock::Shared {
  std::string path;
  pid_t process = ::getpid();  // a forked child starts with no locks of its own
  std::mutex mutex;
  std::condition_variable released;
  std::thread::id owner;
  unsigned depth = 0;
  int fd = -1;
};

namespace {

std::mutex registryMutex;
std::map<std::string, std::weak_ptr<NamedLock::Shared>>& registry() {
  static std::map<std::string, std::weak_ptr<NamedLock::Shared>> byPath;
  return byPath;
}

// Takes the cross-process lock; wait false makes one attempt.
bool lockFile(NamedLock::Shared& s, bool wait) {
  if (s.fd < 0) {
    s.fd = ::open(s.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (s.fd < 0) throw Exception(u"zrk::namedLock::cannotOpen").with(extraName::fileName, fromUtf8Lossy(s.path));
  }
  struct flock region {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(s.fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &region) == 0) return true;
    if (errno == EINTR) continue;
    if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
    throw Exception(u"zrk::namedLock::lockFailed").with(extraName::fileName, fromUtf8Lossy(s.path));
  }
}

void unlockFile(NamedLock::Shared& s) {
  struct flock region {};
  region.l_type = F_UNLCK;
  region.l_whence = SEEK_SET;
  ::fcntl(s.fd, F_OFD_SETLK, &region);
}

}  // namespace

NamedLock::NamedLock(std::u16string_view name) {
  std::string path = namedObjectPath(name, ".lock");
  std::lock_guard guard(registryMutex);
  auto& slot = registry()[path];
  shared_ = slot.lock();
  if (!shared_ || shared_->process != ::getpid()) {
    shared_ = std::make_shared<Shared>();
    shared_->path = path;
    slot = shared_;
  }
}

NamedLock::~NamedLock() {
  std::lock_guard guard(registryMutex);
  std::string path = shared_->path;
  bool last = shared_.use_count() == 1;
  if (last && shared_->fd >= 0) ::close(shared_->fd);
  shared_.reset();
  if (last) registry().erase(path);
}

namespace {

// Takes the lock for this thread; no deadline waits as long as it takes.
bool acquire(NamedLock::Shared& s, std::optional<std::chrono::steady_clock::time_point> deadline) {
  const auto me = std::this_thread::get_id();
  std::unique_lock guard(s.mutex);
  if (s.owner == me) {
    ++s.depth;
    return true;
  }
  auto isFree = [&] { return s.depth == 0; };
  if (!deadline) {
    s.released.wait(guard, isFree);
  } else if (!s.released.wait_until(guard, *deadline, isFree)) {
    return false;
  }
  // The lock is free in this process: claim it here, then across processes.
  s.owner = me;
  s.depth = 1;
  guard.unlock();
  bool held;
  if (!deadline) {
    held = lockFile(s, true);
  } else {
    while (!(held = lockFile(s, false)) && std::chrono::steady_clock::now() < *deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!held) {
    guard.lock();
    s.owner = {};
    s.depth = 0;
    s.released.notify_one();
  }
  return held;
}

}  // namespace

bool NamedLock::tryLockFor(std::chrono::milliseconds timeout) {
  return acquire(*shared_, std::chrono::steady_clock::now() + timeout);
}

void NamedLock::lock() { acquire(*shared_, std::nullopt); }

bool NamedLock::tryLock() { return tryLockFor(std::chrono::milliseconds(0)); }

void NamedLock::unlock() {
  std::lock_guard guard(shared_->mutex);
  if (shared_->owner != std::this_thread::get_id() || shared_->depth == 0) return;
  if (--shared_->depth == 0) {
    unlockFile(*shared_);
    shared_->owner = {};
    shared_->released.notify_one();
  }
}

struct NamedEvent::State {
  std::string path;  // the marker file: present while the event is set
};

NamedEvent::NamedEvent(std::u16string_view name)
    : state_(std::make_shared<State>(State{namedObjectPath(name, ".event")})) {}

void NamedEvent::set() {
  int fd = ::open(state_->path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

void NamedEvent::reset() { ::unlink(state_->path.c_str()); }

bool NamedEvent::isSet() const { return ::access(state_->path.c_str(), F_OK) == 0; }

bool NamedEvent::waitFor(std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!isSet()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace zrk::platform
