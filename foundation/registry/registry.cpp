#include "foundation/registry/registry.h"

#include "foundation/exceptions/continuation.h"
#include "foundation/exceptions/nativeCallException.h"
#include "platform/charClass.h"

namespace zrk::registry {
namespace {

constexpr uint32_t errorFileNotFound = 2;

std::u16string rootDescription(rootKey root) { return u"RootKey: " + std::u16string(rootKeyName(root)); }

}  // namespace

std::u16string_view rootKeyName(rootKey) { return u"currentUser"; }

std::optional<value> registry::tryGetValue(rootKey, std::u16string_view keyPath, std::u16string_view name) const {
  auto raw = store_.readRaw(keyPath, name);
  if (!raw) return std::nullopt;
  return convert(*raw);
}

std::optional<std::u16string> registry::tryGetString(rootKey root, std::u16string_view keyPath,
                                                     std::u16string_view name) const {
  auto v = tryGetValue(root, keyPath, name);
  return v ? asString(*v) : std::nullopt;
}

std::optional<uint32_t> registry::tryGetUnsigned(rootKey root, std::u16string_view keyPath,
                                                 std::u16string_view name) const {
  auto v = tryGetValue(root, keyPath, name);
  return v ? asUnsigned(*v) : std::nullopt;
}

std::vector<namedValue> registry::getValues(rootKey root, std::u16string_view keyPath) const {
  std::vector<namedValue> values;
  for (const auto& name : store_.valueNames(keyPath))
    if (auto v = tryGetValue(root, keyPath, name)) values.push_back({name, std::move(*v)});
  return values;
}

void registry::setValues(rootKey root, std::u16string_view keyPath, const std::vector<namedWrite>& values) {
  continuing(rootDescription(root), {}, [&] {
    for (const auto& [name, data] : values)
      std::visit([&](const auto& typed) { store_.write(keyPath, name, platform::SettingValue(typed)); }, data);
  });
}

void registry::setMultiString(rootKey root, std::u16string_view keyPath, std::u16string_view name,
                              std::u16string_view text) {
  // The stored string ends at the text's first NUL.
  std::u16string first(text.substr(0, text.find(u'\0')));
  continuing(rootDescription(root), {}, [&] {
    try {
      store_.write(keyPath, name, std::vector<std::u16string>{first});
    } catch (const Exception& failed) {
      throw nativeCallException(u"RegSetValueEx", 0, failed.extra(extraName::errorDescription).value_or(u""),
                                {{u"name", std::u16string(name)}, {u"value", std::u16string(text)}});
    }
  });
}

void registry::deleteValue(rootKey root, std::u16string_view keyPath, std::u16string_view name) {
  continuing(rootDescription(root), {}, [&] {
    if (!keyExists(keyPath))
      throw nativeCallException(u"RegOpenKeyEx", errorFileNotFound, u"The system cannot find the file specified.",
                                {{u"name", std::u16string(keyPath)}});
    store_.remove(keyPath, name);
  });
}

bool registry::keyExists(std::u16string_view keyPath) const {
  size_t cut = keyPath.rfind(u'\\');
  std::u16string_view parent = cut == std::u16string_view::npos ? std::u16string_view() : keyPath.substr(0, cut);
  std::u16string_view last = cut == std::u16string_view::npos ? keyPath : keyPath.substr(cut + 1);
  for (const auto& sub : store_.subKeys(parent))
    if (platform::compareNoCase(sub, last) == 0) return true;
  return false;
}

}  // namespace zrk::registry
