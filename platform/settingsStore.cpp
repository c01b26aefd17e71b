#include "platform/settingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "platform/charClass.h"
#include "platform/registryValue.h"
#include "platform/settingsFile.h"
#include "platform/wholeFile.h"

namespace zrk::platform {
namespace {

using settingsFile::Document;
using settingsFile::Key;
using settingsFile::Value;

bool sameName(std::u16string_view a, std::u16string_view b) { return compareNoCase(a, b) == 0; }

// The store's document; a missing file is an empty store. Fails (nullopt,
// the errno code in error) when the file exists but cannot be read: a
// directory, a pipe or a device in its place, more than largestTextFile
// bytes, a read error.
std::optional<Document> tryLoad(const std::string& filePath, int& error) {
  WholeFile file = readWholeFile(filePath, largestTextFile);
  if (file.error == ENOENT) return Document{};
  error = file.error;
  if (file.error != 0) return std::nullopt;
  return settingsFile::parse(file.bytes);
}

// For reads: a store that cannot be read holds nothing.
Document load(const std::string& filePath) {
  int error = 0;
  return tryLoad(filePath, error).value_or(Document{});
}

std::u16string trimKey(std::u16string_view key) {
  while (!key.empty() && key.front() == u'\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == u'\\') key.remove_suffix(1);
  return std::u16string(key);
}

// Holds the store's cross-process lock file for one update.
class UpdateLock {
 public:
  explicit UpdateLock(const std::string& filePath) {
    fd_ = ::open((filePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~UpdateLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  int fd_ = -1;
};

[[noreturn]] void raiseWriteFailed(const std::string& filePath, int error) {
  throw Exception(u"zrk::settings::writeFailed", wholeFileErrorText(error))
      .with(extraName::fileName, fromUtf8Lossy(filePath));
}

// For updates: a store that exists but cannot be read is never replaced by
// one that lacks its values.
Document loadForUpdate(const std::string& filePath) {
  int error = 0;
  std::optional<Document> doc = tryLoad(filePath, error);
  if (!doc) raiseWriteFailed(filePath, error);
  return std::move(*doc);
}

void store(const std::string& filePath, const Document& doc) {
  std::filesystem::path target(filePath);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temporary = filePath + ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) raiseWriteFailed(filePath, errno);
  std::string text = settingsFile::serialize(doc);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = errno ? errno : EIO;
      ::close(fd);
      ::unlink(temporary.c_str());
      raiseWriteFailed(filePath, error);
    }
    done += n;
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), filePath.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    raiseWriteFailed(filePath, error);
  }
}

const Key* findKey(const Document& doc, std::u16string_view key) {
  std::u16string wanted = trimKey(key);
  for (const Key& k : doc)
    if (sameName(k.name, wanted)) return &k;
  return nullptr;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string SettingsStore::userFilePath() {
  if (const char* explicitFile = std::getenv("ZRK_SETTINGS_FILE"); explicitFile && *explicitFile) return explicitFile;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/zarnik/settings";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/zarnik/settings";
}

std::optional<SettingValue> SettingsStore::read(std::u16string_view key, std::u16string_view name) const {
  Document doc = load(filePath_);
  if (const Key* k = findKey(doc, key))
    for (const Value& v : k->values)
      if (sameName(v.name, name)) return v.value;
  return std::nullopt;
}

std::optional<registryValue::RawValue> SettingsStore::readRaw(std::u16string_view key, std::u16string_view name) const {
  auto value = read(key, name);
  if (!value) return std::nullopt;
  return registryValue::encode(*value);
}

std::vector<std::u16string> SettingsStore::valueNames(std::u16string_view key) const {
  std::vector<std::u16string> names;
  Document doc = load(filePath_);
  if (const Key* k = findKey(doc, key))
    for (const Value& v : k->values) names.push_back(v.name);
  return names;
}

std::vector<std::u16string> SettingsStore::subKeys(std::u16string_view key) const {
  std::u16string prefix = trimKey(key);
  if (!prefix.empty()) prefix += u'\\';
  std::vector<std::u16string> names;
  for (const Key& k : load(filePath_)) {
    if (k.name.size() <= prefix.size() || compareNoCase(std::u16string_view(k.name).substr(0, prefix.size()), prefix) != 0)
      continue;
    std::u16string child = k.name.substr(prefix.size());
    child = child.substr(0, child.find(u'\\'));
    bool seen = false;
    for (const auto& n : names) seen = seen || sameName(n, child);
    if (!seen) names.push_back(child);
  }
  return names;
}

void SettingsStore::write(std::u16string_view key, std::u16string_view name, const SettingValue& value) {
  UpdateLock lock(filePath_);
  Document doc = loadForUpdate(filePath_);
  std::u16string wanted = trimKey(key);
  Key* target = nullptr;
  for (Key& k : doc)
    if (sameName(k.name, wanted)) target = &k;
  if (!target) target = &doc.emplace_back(Key{wanted, {}});
  for (Value& v : target->values) {
    if (sameName(v.name, name)) {
      v.value = value;
      store(filePath_, doc);
      return;
    }
  }
  target->values.push_back({std::u16string(name), value});
  store(filePath_, doc);
}

bool SettingsStore::remove(std::u16string_view key, std::u16string_view name) {
  UpdateLock lock(filePath_);
  Document doc = loadForUpdate(filePath_);
  std::u16string wanted = trimKey(key);
  for (Key& k : doc) {
    if (!sameName(k.name, wanted)) continue;
    auto before = k.values.size();
    std::erase_if(k.values, [&](const Value& v) { return sameName(v.name, name); });
    if (k.values.size() == before) return false;
    store(filePath_, doc);
    return true;
  }
  return false;
}

bool SettingsStore::removeKey(std::u16string_view key) {
  UpdateLock lock(filePath_);
  Document doc = loadForUpdate(filePath_);
  std::u16string wanted = trimKey(key);
  std::u16string prefix = wanted + u'\\';
  auto removed = std::erase_if(doc, [&](const Key& k) {
    return sameName(k.name, wanted) ||
           (k.name.size() > prefix.size() && compareNoCase(std::u16string_view(k.name).substr(0, prefix.size()), prefix) == 0);
  });
  if (removed == 0) return false;
  store(filePath_, doc);
  return true;
}

}  // namespace zrk::platform
