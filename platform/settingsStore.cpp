#include "platform/settingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "platform/charClass.h"

// File format, one line each, UTF-8:
//   [key]                      a key; keys with no values still get a line
//   name=sz:text               REG_SZ
//   name=multi:a\0b            REG_MULTI_SZ, elements joined by "\0"
//   name=dword:123             REG_DWORD, decimal
// In names and texts "\\", "\n", "\r", "\0", "\=" and "\]" are escaped.
// The empty value name (the key's default value) is written as "@".

namespace zrk::platform {
namespace {

struct Value {
  std::u16string name;
  SettingValue value;
};
struct Key {
  std::u16string name;
  std::vector<Value> values;
};
using Document = std::vector<Key>;

std::string escape(std::u16string_view text) {
  std::string out;
  for (char c : toUtf8Lossy(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      case '=': out += "\\="; break;
      case ']': out += "\\]"; break;
      default: out += c;
    }
  }
  return out;
}

// Undoes escape() on text[from, to); stops at an unescaped stop character.
std::u16string unescape(std::string_view text, size_t& i, char stop) {
  std::string out;
  for (; i < text.size() && text[i] != stop; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == '0' ? '\0' : next;
    } else {
      out += text[i];
    }
  }
  return fromUtf8Lossy(out);
}

bool sameName(std::u16string_view a, std::u16string_view b) { return compareNoCase(a, b) == 0; }

Document parse(const std::string& filePath) {
  Document doc;
  std::ifstream in(filePath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    size_t i = 0;
    if (line[0] == '[') {
      ++i;
      doc.push_back({unescape(line, i, ']'), {}});
      continue;
    }
    if (doc.empty()) continue;
    std::u16string name = unescape(line, i, '=');
    if (name == u"@") name.clear();
    if (i >= line.size()) continue;
    std::string_view rest = std::string_view(line).substr(i + 1);
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view type = rest.substr(0, colon);
    size_t at = colon + 1;
    if (type == "sz") {
      doc.back().values.push_back({name, unescape(rest, at, '\n')});
    } else if (type == "dword") {
      doc.back().values.push_back({name, static_cast<uint32_t>(std::strtoul(std::string(rest.substr(at)).c_str(), nullptr, 10))});
    } else if (type == "multi") {
      std::u16string joined = unescape(rest, at, '\n');
      std::vector<std::u16string> parts;
      size_t start = 0;
      if (!joined.empty()) {
        for (size_t k = 0; k <= joined.size(); ++k) {
          if (k == joined.size() || joined[k] == u'\0') {
            parts.push_back(joined.substr(start, k - start));
            start = k + 1;
          }
        }
      }
      doc.back().values.push_back({name, parts});
    }
  }
  return doc;
}

std::string serialize(const Document& doc) {
  std::ostringstream out;
  for (const Key& key : doc) {
    out << '[' << escape(key.name) << "]\n";
    for (const Value& v : key.values) {
      out << (v.name.empty() ? std::string("@") : escape(v.name)) << '=';
      if (auto* s = std::get_if<std::u16string>(&v.value)) {
        out << "sz:" << escape(*s);
      } else if (auto* d = std::get_if<uint32_t>(&v.value)) {
        out << "dword:" << *d;
      } else {
        std::u16string joined;
        for (const auto& part : std::get<std::vector<std::u16string>>(v.value)) {
          if (&part != &std::get<std::vector<std::u16string>>(v.value).front()) joined += u'\0';
          joined += part;
        }
        out << "multi:" << escape(joined);
      }
      out << '\n';
    }
  }
  return out.str();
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
  throw Exception(u"zrk::settings::writeFailed", fromUtf8Lossy(std::strerror(error)))
      .with(extraName::fileName, fromUtf8Lossy(filePath));
}

void store(const std::string& filePath, const Document& doc) {
  std::filesystem::path target(filePath);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temporary = filePath + ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) raiseWriteFailed(filePath, errno);
  std::string text = serialize(doc);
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
  Document doc = parse(filePath_);
  if (const Key* k = findKey(doc, key))
    for (const Value& v : k->values)
      if (sameName(v.name, name)) return v.value;
  return std::nullopt;
}

std::vector<std::u16string> SettingsStore::valueNames(std::u16string_view key) const {
  std::vector<std::u16string> names;
  Document doc = parse(filePath_);
  if (const Key* k = findKey(doc, key))
    for (const Value& v : k->values) names.push_back(v.name);
  return names;
}

std::vector<std::u16string> SettingsStore::subKeys(std::u16string_view key) const {
  std::u16string prefix = trimKey(key);
  if (!prefix.empty()) prefix += u'\\';
  std::vector<std::u16string> names;
  for (const Key& k : parse(filePath_)) {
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
  Document doc = parse(filePath_);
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
  Document doc = parse(filePath_);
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
  Document doc = parse(filePath_);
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
