// The makers of the library's documents.
#include "platform/settingsStore.h"
#include "projectStorage/factory/documentFactories.h"
#include "projectStorage/projectKeepsImpl/buildRulesImpl.h"
#include "projectStorage/projectKeepsImpl/dispatchForgeDescriptionImpl.h"
#include "projectStorage/projectKeepsImpl/projectDataImpl.h"
#include "projectStorage/projectKeepsImpl/projectEnvironmentImpl.h"
#include "projectStorage/projectKeepsImpl/solutionEnvironmentImpl.h"
#include "projectStorage/projectKeepsImpl/userEnvironmentImpl.h"
#include "projectStorage/projectKeepsImpl/versionDataImpl.h"

namespace storage {
namespace {

// A maker of a document that saves: it reads the debug switch of the
// writer from the current user's settings.
template <typename Document>
std::function<std::shared_ptr<Document>(const std::u16string&)> savingDocument(
    std::shared_ptr<Document> (*make)(const std::u16string&, zrk::platform::SettingsStore)) {
  return [make](const std::u16string& fileName) { return make(fileName, zrk::platform::SettingsStore::user()); };
}

}  // namespace

documentMakers libraryDocumentMakers() {
  return {
      savingDocument(&ide::storage::versionDataImpl::_new),
      [](const std::u16string& subKey, const std::u16string& valueName) {
        return ide::storage::userEnvironmentImpl::_new(zrk::platform::SettingsStore::user(), subKey, valueName);
      },
      savingDocument(&ide::storage::solutionEnvironmentImpl::_new),
      savingDocument(&ide::storage::projectEnvironmentImpl::_new),
      savingDocument(&ide::storage::projectDataImpl::_new),
      savingDocument(&ide::storage::dispatchForgeDescriptionImpl::_new),
      &ide::storage::buildRulesImpl::_new,
  };
}

}  // namespace storage
