#include "projectStorage/projectKeepsImpl/projectDataImpl.h"

#include "foundation/format.h"
#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/projectKeepsImpl/itemSupport.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/storage/xmlOut.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view rootName = u"projectData";

zrk::Exception unknownFileFormat(std::u16string_view fileName) {
  return zrk::Exception(u"exception::user", u"Unknown file format: %FILE").with(u"FILE", fileName);
}

zrk::Exception versionMismatch(std::u16string_view fileName, uint32_t found) {
  return zrk::Exception(u"zrk\\projectData::versionMismatch", u"Version mismatch")
      .with(u"Arguments", zrk::format(u"Project file %s has version %d instead of %d", fileName, found,
                                      projectDataImpl::currentVersion));
}

}  // namespace

projectDataImpl::projectDataImpl(std::u16string fileName, zrk::platform::SettingsStore settings)
    : file_(std::move(fileName)), settings_(std::move(settings)) {
  if (fileExists(file_.name())) {
    read(readMode::firstLoad);
  } else {
    rootStorage_ = ::storage::mapStorage::_new();
    rootStorage_->version(currentVersion);
  }
}

std::shared_ptr<zrk::projectData> projectDataImpl::_new(const std::u16string& fileName,
                                                        zrk::platform::SettingsStore settings) {
  return std::make_shared<projectDataImpl>(fileName, std::move(settings));
}

bool projectDataImpl::read(readMode mode) {
  auto document = ::storage::xmlIn::_tryLoad(file_.name());
  ::storage::mapStoragePtr read;
  if (document && document->first == rootName) read = document->second->tryGetMapStorage();
  if (!read) throw unknownFileFormat(file_.name());
  bool changed = false;
  if (mode == readMode::firstLoad) {
    rootStorage_ = std::move(read);
    upgrade();
  } else if (read->version() != rootStorage_->version() ||
             read->tryMatchStorage(*rootStorage_, ::storage::compareNoCase)) {
    // Unchanged, or of another version than the (upgraded) tree in memory.
  } else {
    rootStorage_ = std::move(read);
    if (actionHistory_->tryFlushActions(rootStorage_)) saveData();
    changed = true;
    upgrade();
  }
  if (rootStorage_->version() != currentVersion) throw versionMismatch(file_.name(), rootStorage_->version());
  return changed;
}

bool projectDataImpl::_updateData() { return read(readMode::reRead); }

void projectDataImpl::saveData() {
  if (file_.name().empty()) return;
  ::storage::xmlOut::save(file_, rootName, *rootStorage_, true, settings_);
}

void projectDataImpl::setText(std::u16string_view key, std::u16string text) {
  if (auto node = rootStorage_->tryChangeValue(key, std::move(text)))
    actionHistory_->addAction({}, actionHistory::actUpdate{std::u16string(key), node});
}

void projectDataImpl::setList(std::u16string_view key, const textList& texts) {
  auto list = valueList(texts);
  if (rootStorage_->getListStorage(key)->tryMatchStorage(*list, ::storage::compareNoCase)) return;
  rootStorage_->set(std::u16string(key), list);
  actionHistory_->addAction({}, actionHistory::actUpdate{std::u16string(key), list});
}

projectDataImpl::textList projectDataImpl::getList(std::u16string_view key) {
  return valueTexts(*rootStorage_->getListStorage(key));
}

std::shared_ptr<zrk::projectSettings> projectDataImpl::_getProjectSettings(std::u16string_view target) {
  auto settings = rootStorage_->getSetStorage(u"setting", u"target");
  if (auto member = settings->tryGet(target)) return projectSettingsSupport::_load(member, actionHistory_);
  auto created = projectSettingsSupport::_create(std::u16string(target), actionHistory_);
  settings->insertStorage(created->storage());
  return created;
}

std::vector<std::shared_ptr<zrk::projectSettings>> projectDataImpl::_getProjectSettings_nd() {
  std::vector<std::shared_ptr<zrk::projectSettings>> all;
  auto node = rootStorage_->tryGet(u"setting");
  if (!node) return all;
  for (const auto& [target, member] : node->getSetStorage()->getAll_nd())
    all.push_back(projectSettingsSupport::_load(member, actionHistory_));
  return all;
}

::storage::setStoragePtr projectDataImpl::_getItemSet() { return rootStorage_->getSetStorage(u"item", u"filename"); }

std::shared_ptr<zrk::projectItem> projectDataImpl::_addProjectItem(std::u16string fileName,
                                                                   std::u16string resourceId) {
  auto item = itemSupport::_create(std::move(fileName), std::move(resourceId));
  _getItemSet()->insertStorage(item->storage());
  actionHistory_->addAction({u"item"}, actionHistory::actSwitch{item->storage(), true});
  return item;
}

void projectDataImpl::removeProjectItem(std::u16string_view fileName) {
  auto items = _getItemSet();
  auto member = items->tryGet(fileName);
  if (!member) return;
  items->removeKey(fileName);
  actionHistory_->addAction({u"item"}, actionHistory::actSwitch{member, false});
}

std::vector<std::shared_ptr<zrk::projectItem>> projectDataImpl::_getProjectItem_nd() {
  std::vector<std::shared_ptr<zrk::projectItem>> all;
  for (const auto& [name, member] : _getItemSet()->getAll_nd()) all.push_back(itemSupport::_load(member));
  return all;
}

}  // namespace ide::storage
