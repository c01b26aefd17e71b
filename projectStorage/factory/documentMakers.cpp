// The makers of the library's documents. The documents themselves are not
// built yet: until each is, its maker raises "projectKeep::documentNotBuilt"
// with the document interface's name, after the factory's version check.
#include "projectStorage/factory/documentFactories.h"

namespace storage {
namespace {

template <typename Document, typename... Names>
std::function<std::shared_ptr<Document>(const Names&...)> notBuilt(std::u16string_view interfaceName) {
  return [interfaceName](const Names&...) -> std::shared_ptr<Document> {
    throw zrk::Exception(u"projectKeep::documentNotBuilt", interfaceName);
  };
}

}  // namespace

documentMakers libraryDocumentMakers() {
  return {
      notBuilt<zrk::versionData, std::u16string>(u"versionData"),
      notBuilt<zrk::userEnvironment, std::u16string, std::u16string>(u"userEnvironment"),
      notBuilt<zrk::solutionEnvironment, std::u16string>(u"solutionEnvironment"),
      notBuilt<zrk::projectEnvironment, std::u16string>(u"projectEnvironment"),
      notBuilt<zrk::projectData, std::u16string>(u"projectData"),
      notBuilt<zrk::dispatchForgeDescription, std::u16string>(u"dispatchForgeDescription"),
      notBuilt<zrk::buildRules, std::u16string>(u"buildRules"),
  };
}

}  // namespace storage
