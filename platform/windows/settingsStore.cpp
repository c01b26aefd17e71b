#include "platform/settingsStore.h"

#include <cstdlib>

#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "platform/registryValue.h"
#include "platform/windows/windowsApi.h"

// The user's store is the registry under HKEY_CURRENT_USER. A store made
// with a file name of its own (tests: a scratch file; $ZRK_SETTINGS_FILE
// for the user's) keeps its keys under
// HKEY_CURRENT_USER\Software\Tolvern Systems\Zarnik stores\<file name>,
// the name's folders as keys: the same calls, values and types. (Wine has no
// application hives, which would have kept them in the file itself.)

namespace zrk::platform {
namespace {

inline constexpr std::u16string_view fileStores = u"Software\\Tolvern Systems\\Zarnik stores";

// The key under HKEY_CURRENT_USER that holds key of the store.
std::u16string fullKey(const std::string& filePath, std::u16string_view key) {
  std::u16string path;
  if (!filePath.empty()) {
    path = std::u16string(fileStores) + u"\\" + windows::widePath(filePath);
    for (auto& c : path)
      if (c == u'/') c = u'\\';
    while (!path.empty() && path.back() == u'\\') path.pop_back();
    if (!key.empty()) path += u'\\';
  }
  path += key;
  return path;
}

// An open key, closed when it goes; false when the key could not be opened.
class OpenKey {
 public:
  OpenKey(const std::string& filePath, std::u16string_view key, REGSAM access) {
    std::u16string path = fullKey(filePath, key);
    status_ = RegOpenKeyExW(HKEY_CURRENT_USER, windows::wide(path), 0, access, &key_);
  }
  ~OpenKey() {
    if (status_ == ERROR_SUCCESS) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  explicit operator bool() const { return status_ == ERROR_SUCCESS; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
  LSTATUS status_;
};

[[noreturn]] void raiseWriteFailed(const std::string& root, std::u16string_view key, LSTATUS error) {
  throw Exception(u"zrk::settings::writeFailed", windows::systemErrorText(static_cast<DWORD>(error)))
      .with(extraName::fileName, u"HKEY_CURRENT_USER\\" + fullKey(root, key));
}

// The names RegEnumValueW or RegEnumKeyExW give, in the registry's order.
template <typename Enumerate>
std::vector<std::u16string> namesOf(const OpenKey& key, Enumerate enumerate) {
  std::vector<std::u16string> names;
  if (!key) return names;
  std::vector<wchar_t> buffer(16384);  // the longest value name the registry allows, and more
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(buffer.size());
    if (enumerate(key.get(), index, buffer.data(), &length) != ERROR_SUCCESS) break;
    names.push_back(windows::fromWide(buffer.data(), length));
  }
  return names;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string SettingsStore::userFilePath() {
  if (const char* explicitRoot = std::getenv("ZRK_SETTINGS_FILE"); explicitRoot && *explicitRoot) return explicitRoot;
  return {};
}

std::optional<SettingValue> SettingsStore::read(std::u16string_view key, std::u16string_view name) const {
  auto raw = readRaw(key, name);
  if (!raw) return std::nullopt;
  return registryValue::decode(raw->type, raw->bytes);
}

std::optional<registryValue::RawValue> SettingsStore::readRaw(std::u16string_view key, std::u16string_view name) const {
  OpenKey open(filePath_, key, KEY_QUERY_VALUE);
  if (!open) return std::nullopt;
  std::u16string valueName(name);
  for (;;) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(open.get(), windows::wide(valueName), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    std::vector<uint8_t> bytes(size);
    LSTATUS status = RegQueryValueExW(open.get(), windows::wide(valueName), nullptr, &type, bytes.data(), &size);
    if (status == ERROR_MORE_DATA) continue;  // it grew in between
    if (status != ERROR_SUCCESS) return std::nullopt;
    bytes.resize(size);
    return registryValue::RawValue{type, std::move(bytes)};
  }
}

std::vector<std::u16string> SettingsStore::valueNames(std::u16string_view key) const {
  return namesOf(OpenKey(filePath_, key, KEY_QUERY_VALUE),
                 [](HKEY k, DWORD i, wchar_t* name, DWORD* length) {
                   return RegEnumValueW(k, i, name, length, nullptr, nullptr, nullptr, nullptr);
                 });
}

std::vector<std::u16string> SettingsStore::subKeys(std::u16string_view key) const {
  return namesOf(OpenKey(filePath_, key, KEY_ENUMERATE_SUB_KEYS),
                 [](HKEY k, DWORD i, wchar_t* name, DWORD* length) {
                   return RegEnumKeyExW(k, i, name, length, nullptr, nullptr, nullptr, nullptr);
                 });
}

void SettingsStore::write(std::u16string_view key, std::u16string_view name, const SettingValue& value) {
  std::u16string path = fullKey(filePath_, key);
  HKEY opened = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, windows::wide(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, &opened, nullptr);
  if (status != ERROR_SUCCESS) raiseWriteFailed(filePath_, key, status);
  registryValue::RawValue raw = registryValue::encode(value);
  std::u16string valueName(name);
  status = RegSetValueExW(opened, windows::wide(valueName), 0, raw.type, raw.bytes.data(),
                          static_cast<DWORD>(raw.bytes.size()));
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS) raiseWriteFailed(filePath_, key, status);
}

bool SettingsStore::remove(std::u16string_view key, std::u16string_view name) {
  OpenKey open(filePath_, key, KEY_SET_VALUE);
  std::u16string valueName(name);
  return open && RegDeleteValueW(open.get(), windows::wide(valueName)) == ERROR_SUCCESS;
}

bool SettingsStore::removeKey(std::u16string_view key) {
  if (key.empty()) return false;  // never the whole of the store
  std::u16string path = fullKey(filePath_, key);
  return RegDeleteTreeW(HKEY_CURRENT_USER, windows::wide(path)) == ERROR_SUCCESS;
}

}  // namespace zrk::platform
