#include "projectStorage/projectKeepsImpl/versionDataImpl.h"

#include "foundation/format.h"
#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/storage/termText.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlOut.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view rootName = u"versionData";
constexpr uint32_t savedVersion = 2;

}  // namespace

versionDataImpl::versionDataImpl(std::u16string fileName, zrk::platform::SettingsStore settings)
    : file_(std::move(fileName)), rootStorage_(loadRootOrEmpty(file_, rootName)), settings_(std::move(settings)) {}

std::shared_ptr<zrk::versionData> versionDataImpl::_new(const std::u16string& fileName,
                                                        zrk::platform::SettingsStore settings) {
  return std::make_shared<versionDataImpl>(fileName, std::move(settings));
}

void versionDataImpl::saveData() {
  if (file_.name().empty()) return;
  rootStorage_->version(savedVersion);
  ::storage::xmlOut::save(file_, rootName, *rootStorage_, true, settings_);
}

std::u16string versionDataImpl::_getStringFromVersion(const versionType& version) {
  return zrk::format(u"%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
}

versionDataImpl::versionType versionDataImpl::_getVersionFromString(std::u16string_view text) {
  versionType version{};
  size_t part = 0;
  for (size_t start = 0;; ++part) {
    size_t dot = text.find(u'.', start);
    if (part == version.size()) return {};  // a fifth part
    version[part] = ::storage::termText::tryInteger(text.substr(start, dot - start)).value_or(0);
    if (dot == std::u16string_view::npos) break;
    start = dot + 1;
  }
  return part + 1 == version.size() ? version : versionType{};
}

void versionDataImpl::setText(std::u16string_view key, std::u16string text) {
  rootStorage_->set(std::u16string(key), ::storage::valueStorage::create(std::move(text)));
}

void versionDataImpl::setVersion(std::u16string_view key, const versionType& version) {
  setText(key, _getStringFromVersion(version));
}

void versionDataImpl::setFlag(std::u16string_view key, bool on) {
  rootStorage_->set(std::u16string(key), ::storage::valueStorage::create_boolean(on));
}

std::u16string versionDataImpl::text(std::u16string_view key) const {
  auto child = rootStorage_->tryGet(key);
  auto value = child ? child->tryGetValueStorage() : nullptr;
  return value ? value->value() : std::u16string();
}

versionDataImpl::versionType versionDataImpl::getVersion(std::u16string_view key) const {
  return _getVersionFromString(text(key));
}

bool versionDataImpl::flag(std::u16string_view key) const {
  return ::storage::termText::tryBoolean(text(key)).value_or(false);
}

}  // namespace ide::storage
