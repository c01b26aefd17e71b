#include "ide/shell/registryuser/registryUserInfo.h"

#include "foundation/exception.h"
#include "foundation/format.h"

namespace zrk::ide {
namespace {

constexpr registry::rootKey root = registry::rootKey::currentUser;

}  // namespace

std::u16string registryUserInfo::_mk_settingsKey(std::u16string_view section) {
  return format(u"%s\\settings\\%s", productKey, section);
}

void registryUserInfo::setSettingsAsStr(std::u16string_view section, std::u16string_view name,
                                        std::u16string_view value) {
  reg_.setValues(root, _mk_settingsKey(section), {{std::u16string(name), std::u16string(value)}});
}

std::u16string registryUserInfo::_getSettingsAsStr(std::u16string_view section, std::u16string_view name,
                                                   std::u16string_view defaultValue) const {
  return reg_.tryGetString(root, _mk_settingsKey(section), name).value_or(std::u16string(defaultValue));
}

void registryUserInfo::setSettingsAsMultiStr(std::u16string_view section, std::u16string_view name,
                                             std::u16string_view text) {
  reg_.setMultiString(root, _mk_settingsKey(section), name, text.substr(0, text.find(u'\0')));
}

std::vector<registry::namedValue> registryUserInfo::_getSettingsValues(std::u16string_view section) const {
  try {
    return reg_.getValues(root, _mk_settingsKey(section));
  } catch (...) {
    return {};
  }
}

void registryUserInfo::removeSettingsValue(std::u16string_view section, std::u16string_view name) {
  reg_.deleteValue(root, _mk_settingsKey(section), name);
}

std::optional<std::u16string> registryUserInfo::_tryGetValueAsStr(std::u16string_view keyPath,
                                                                  std::u16string_view name) const {
  return reg_.tryGetString(root, keyPath, name);
}

void registryUserInfo::setSettingsAsDword(std::u16string_view section, std::u16string_view name, uint32_t value) {
  reg_.setValues(root, _mk_settingsKey(section), {{std::u16string(name), value}});
}

uint32_t registryUserInfo::_getSettingsAsDword(std::u16string_view section, std::u16string_view name,
                                               uint32_t defaultValue) const {
  return reg_.tryGetUnsigned(root, _mk_settingsKey(section), name).value_or(defaultValue);
}

void registryUserInfo::setSettingsAsBoolean(std::u16string_view section, std::u16string_view name, booleanInt value) {
  if (value < 0)
    throw Exception(u"exception::rangeError", u"The value is out of range").with(u"Value", format(u"%d", value));
  setSettingsAsDword(section, name, uint32_t(value) + 10);
}

booleanInt registryUserInfo::_getSettingsAsBoolean(std::u16string_view section, std::u16string_view name,
                                                   booleanInt defaultValue) const {
  uint32_t stored = _getSettingsAsDword(section, name, 0);
  if (stored == 0) return defaultValue;
  return booleanInt(stored - 10);
}

bool registryUserInfo::_getSettingsAsBool(std::u16string_view section, std::u16string_view name, bool defaultValue) {
  uint32_t stored = _getSettingsAsDword(section, name, 0);
  if (stored != 0) return stored != 10;
  setSettingsAsBool(section, name, defaultValue);
  return defaultValue;
}

void registryUserInfo::setSettingsAsBool(std::u16string_view section, std::u16string_view name, bool value) {
  setSettingsAsBoolean(section, name, value ? 1 : 0);
}

}  // namespace zrk::ide
