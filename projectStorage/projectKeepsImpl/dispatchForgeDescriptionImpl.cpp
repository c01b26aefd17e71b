#include "projectStorage/projectKeepsImpl/dispatchForgeDescriptionImpl.h"

#include <algorithm>

#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlOut.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view rootName = u"dispatchForgeDescription";
constexpr std::u16string_view generateKey = u"generateBXL";

}  // namespace

dispatchForgeDescriptionImpl::dispatchForgeDescriptionImpl(std::u16string fileName,
                                                           zrk::platform::SettingsStore settings)
    : file_(std::move(fileName)), rootStorage_(loadRootOrEmpty(file_, rootName)), settings_(std::move(settings)) {}

std::shared_ptr<zrk::dispatchForgeDescription> dispatchForgeDescriptionImpl::_new(
    const std::u16string& fileName, zrk::platform::SettingsStore settings) {
  return std::make_shared<dispatchForgeDescriptionImpl>(fileName, std::move(settings));
}

void dispatchForgeDescriptionImpl::save() {
  if (file_.name().empty()) return;
  ::storage::xmlOut::save(file_, rootName, *rootStorage_, true, settings_);
}

void dispatchForgeDescriptionImpl::clear() { rootStorage_->clear(); }

void dispatchForgeDescriptionImpl::typeLibrary(std::u16string name) {
  rootStorage_->setValue(u"typeLibrary", std::move(name));
}
std::u16string dispatchForgeDescriptionImpl::typeLibrary() const { return rootStorage_->getValue(u"typeLibrary"); }

void dispatchForgeDescriptionImpl::selectedControls(std::vector<std::u16string> names) {
  setList(u"control", std::move(names));
}
std::vector<std::u16string> dispatchForgeDescriptionImpl::selectedControls() { return _asList(u"control"); }
void dispatchForgeDescriptionImpl::selectedComponents(std::vector<std::u16string> names) {
  setList(u"component", std::move(names));
}
std::vector<std::u16string> dispatchForgeDescriptionImpl::selectedComponents() { return _asList(u"component"); }
void dispatchForgeDescriptionImpl::selectedInterfaces(std::vector<std::u16string> names) {
  setList(u"interface", std::move(names));
}
std::vector<std::u16string> dispatchForgeDescriptionImpl::selectedInterfaces() { return _asList(u"interface"); }

void dispatchForgeDescriptionImpl::isGenerateBXL(bool on) {
  if (on)
    rootStorage_->setValue_boolean(generateKey, true);
  else
    rootStorage_->removeKey(generateKey);
}
bool dispatchForgeDescriptionImpl::isGenerateBXL() const { return rootStorage_->getValue_boolean(generateKey); }

void dispatchForgeDescriptionImpl::setList(std::u16string_view key, std::vector<std::u16string> names) {
  auto list = rootStorage_->getListStorage(key);
  list->clear();
  std::sort(names.begin(), names.end());
  for (auto& name : names) list->insert(::storage::valueStorage::create(std::move(name)));
}

std::vector<std::u16string> dispatchForgeDescriptionImpl::_asList(std::u16string_view key) {
  return valueTexts(*rootStorage_->getListStorage(key));
}

}  // namespace ide::storage
