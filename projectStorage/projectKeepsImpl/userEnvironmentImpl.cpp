#include "projectStorage/projectKeepsImpl/userEnvironmentImpl.h"

#include "projectStorage/storage/storageErrors.h"
#include "projectStorage/storage/termText.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/storage/xmlOut.h"
#include "runtime/kernel/runTimeError.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view rootName = u"environment";

::storage::mapStoragePtr loadStorage(const zrk::platform::SettingsStore& settings, std::u16string_view subKey,
                                     std::u16string_view valueName) {
  if (subKey.empty() || valueName.empty()) return ::storage::mapStorage::_new();
  try {
    auto document = ::storage::xmlIn::_tryLoadFromRegistry(settings, subKey, valueName);
    if (document && document->first == rootName)
      if (auto root = document->second->tryGetMapStorage()) return root;
  } catch (const zrk::Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
  }
  return ::storage::mapStorage::_new();
}

}  // namespace

std::shared_ptr<userSettingsSupport> userSettingsSupport::_load(const ::storage::storagePtr& node) {
  return std::make_shared<userSettingsSupport>(node->getMapStorage());
}

std::shared_ptr<userSettingsSupport> userSettingsSupport::_create() {
  return std::make_shared<userSettingsSupport>(::storage::mapStorage::_new());
}

void userSettingsSupport::setFlag(std::u16string_view key, bool on) {
  storage_->set(std::u16string(key), ::storage::valueStorage::create_boolean(on));
}

bool userSettingsSupport::flag(std::u16string_view key) const {
  auto child = storage_->tryGet(key);
  auto value = child ? child->tryGetValueStorage() : nullptr;
  return value && ::storage::termText::tryBoolean(value->value()).value_or(false);
}

userEnvironmentImpl::userEnvironmentImpl(zrk::platform::SettingsStore settings, std::u16string subKey,
                                         std::u16string valueName)
    : commonEnvironmentSupport(loadStorage(settings, subKey, valueName), std::make_shared<environmentTerms>()),
      settings_(std::move(settings)),
      subKey_(std::move(subKey)),
      valueName_(std::move(valueName)) {}

std::shared_ptr<zrk::userEnvironment> userEnvironmentImpl::_new(zrk::platform::SettingsStore settings,
                                                                const std::u16string& subKey,
                                                                const std::u16string& valueName) {
  return std::make_shared<userEnvironmentImpl>(std::move(settings), subKey, valueName);
}

std::vector<std::shared_ptr<zrk::window>> userEnvironmentImpl::_getWindow_nd() {
  std::vector<std::shared_ptr<zrk::window>> records;
  for (const auto& element : windows()->getAll_nd()) records.push_back(windowSupport::_load(element));
  return records;
}

std::vector<std::shared_ptr<zrk::exception>> userEnvironmentImpl::_getException_nd() {
  std::vector<std::shared_ptr<zrk::exception>> rules;
  for (const auto& element : exceptions()->getAll_nd()) rules.push_back(exceptionSupport::_load(element, terms_));
  return rules;
}

void userEnvironmentImpl::saveEnvironment() {
  if (subKey_.empty() || valueName_.empty()) return;
  ::storage::xmlOut::saveIntoRegistry(settings_, subKey_, valueName_, rootName, *rootStorage_, true);
}

std::shared_ptr<zrk::userSettings> userEnvironmentImpl::_getSettings() {
  if (auto node = rootStorage_->tryGet(u"setting")) return userSettingsSupport::_load(node);
  auto record = userSettingsSupport::_create();
  rootStorage_->set(u"setting", record->storage());
  return record;
}

}  // namespace ide::storage
