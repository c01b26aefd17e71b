// The makers of the library's documents. The documents not built yet
// (the environments) raise "projectKeep::documentNotBuilt" with the document
// interface's name, after the factory's version check.
#include "platform/settingsStore.h"
#include "projectStorage/factory/documentFactories.h"
#include "projectStorage/projectKeepsImpl/buildRulesImpl.h"
#include "projectStorage/projectKeepsImpl/dispatchForgeDescriptionImpl.h"
#include "projectStorage/projectKeepsImpl/projectDataImpl.h"
#include "projectStorage/projectKeepsImpl/versionDataImpl.h"

namespace storage {
namespace {

template <typename Document, typename... Names>
std::function<std::shared_ptr<Document>(const Names&...)> notBuilt(std::u16string_view interfaceName) {
  return [interfaceName](const Names&...) -> std::shared_ptr<Document> {
    throw zrk::Exception(u"projectKeep::documentNotBuilt", interfaceName);
  };
}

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
      notBuilt<zrk::userEnvironment, std::u16string, std::u16string>(u"userEnvironment"),
      notBuilt<zrk::solutionEnvironment, std::u16string>(u"solutionEnvironment"),
      notBuilt<zrk::projectEnvironment, std::u16string>(u"projectEnvironment"),
      savingDocument(&ide::storage::projectDataImpl::_new),
      savingDocument(&ide::storage::dispatchForgeDescriptionImpl::_new),
      &ide::storage::buildRulesImpl::_new,
  };
}

}  // namespace storage
