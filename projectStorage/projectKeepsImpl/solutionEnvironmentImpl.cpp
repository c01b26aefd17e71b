#include "projectStorage/projectKeepsImpl/solutionEnvironmentImpl.h"

#include "foundation/exception.h"
#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/projectKeepsImpl/recordSupport.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlOut.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view rootName = u"solutionenvironment";

::storage::mapStoragePtr mapOf(const std::shared_ptr<zrk::project>& entry) {
  return supportOf<projectSupport>(entry, u"ide::storage::projectSupport", u"zrk::project")->storage();
}

}  // namespace

std::shared_ptr<projectSupport> projectSupport::_load(const ::storage::storagePtr& node) {
  return std::make_shared<projectSupport>(node->getMapStorage());
}

std::shared_ptr<projectSupport> projectSupport::_create(std::u16string fileName) {
  auto entry = std::make_shared<projectSupport>(::storage::mapStorage::_new());
  entry->projectFileName(std::move(fileName));
  return entry;
}

void projectSupport::projectFileName(std::u16string fileName) {
  storage_->set(u"filename", ::storage::valueStorage::create(std::move(fileName)));
}

std::u16string projectSupport::projectFileName() const {
  auto child = storage_->tryGet(u"filename");
  if (!child) throw zrk::Exception(u"map::keyNotFound", u"The map does not contain the key: filename");
  return child->getValueStorage()->value();
}

solutionEnvironmentImpl::solutionEnvironmentImpl(std::u16string fileName, zrk::platform::SettingsStore settings)
    : file_(std::move(fileName)), rootStorage_(loadRootOrEmpty(file_, rootName)), settings_(std::move(settings)) {}

std::shared_ptr<zrk::solutionEnvironment> solutionEnvironmentImpl::_new(const std::u16string& fileName,
                                                                        zrk::platform::SettingsStore settings) {
  return std::make_shared<solutionEnvironmentImpl>(fileName, std::move(settings));
}

void solutionEnvironmentImpl::saveEnvironment() {
  if (file_.name().empty()) return;
  ::storage::xmlOut::save(file_, rootName, *rootStorage_, true, settings_);
}

std::vector<std::shared_ptr<zrk::project>> solutionEnvironmentImpl::entries(std::u16string_view listName) {
  std::vector<std::shared_ptr<zrk::project>> entries;
  for (const auto& element : rootStorage_->getListStorage(listName)->getAll_nd())
    entries.push_back(projectSupport::_load(element));
  return entries;
}

std::shared_ptr<zrk::project> solutionEnvironmentImpl::_createProject(std::u16string fileName) {
  return projectSupport::_create(std::move(fileName));
}

void solutionEnvironmentImpl::addProject(const std::shared_ptr<zrk::project>& project) {
  rootStorage_->getListStorage(u"projectlist")->insert(mapOf(project));
}

void solutionEnvironmentImpl::removeProject(const std::shared_ptr<zrk::project>& project) {
  rootStorage_->getListStorage(u"projectlist")->remove(mapOf(project));
}

std::shared_ptr<zrk::project> solutionEnvironmentImpl::_createFolder(std::u16string fileName) {
  return projectSupport::_create(std::move(fileName));
}

void solutionEnvironmentImpl::addFolder(const std::shared_ptr<zrk::project>& folder) {
  rootStorage_->getListStorage(u"folderlist")->insert(mapOf(folder));
}

void solutionEnvironmentImpl::removeFolder(const std::shared_ptr<zrk::project>& folder) {
  rootStorage_->getListStorage(u"folderlist")->remove(mapOf(folder));
}

}  // namespace ide::storage
