#include "projectStorage/factory/documentFactories.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/path.h"
#include "projectStorage/projectKeepsImpl/documentSupport.h"

namespace storage {

documentFactories::documentFactories(documentMakers makers)
    : versionData_(makeFileFactory(std::move(makers.versionData))),
      userEnvironment_([maker = std::move(makers.userEnvironment)](const registryName& name) {
        return maker(name.first, name.second);
      }),
      solutionEnvironment_(makeFileFactory(std::move(makers.solutionEnvironment))),
      projectEnvironment_(makeFileFactory(std::move(makers.projectEnvironment))),
      projectData_(makeFileFactory(std::move(makers.projectData))),
      dispatchForgeDescription_(makeFileFactory(std::move(makers.dispatchForgeDescription))),
      buildRules_(makeFileFactory(std::move(makers.buildRules))) {}

std::shared_ptr<zrk::versionData> documentFactories::versionData(uint32_t version, std::u16string_view fileName) {
  return versionData_.get(std::u16string(fileName), version, interfaceVersion::versionData, u"versionData");
}

std::shared_ptr<zrk::userEnvironment> documentFactories::userEnvironment(uint32_t version,
                                                                         std::u16string_view keyPath,
                                                                         std::u16string_view valueName) {
  return userEnvironment_.get({std::u16string(keyPath), std::u16string(valueName)}, version,
                              interfaceVersion::userEnvironment, u"userEnvironment");
}

std::shared_ptr<zrk::solutionEnvironment> documentFactories::solutionEnvironment(std::u16string_view fileName) {
  return solutionEnvironment_.get(std::u16string(fileName), 0, 0, u"solutionEnvironment");
}

std::shared_ptr<zrk::projectEnvironment> documentFactories::projectEnvironment(uint32_t version,
                                                                               std::u16string_view fileName) {
  return projectEnvironment_.get(std::u16string(fileName), version, interfaceVersion::projectEnvironment,
                                 u"projectEnvironment");
}

std::shared_ptr<zrk::projectData> documentFactories::projectData(uint32_t version, std::u16string_view fileName) {
  return projectData_.get(std::u16string(fileName), version, interfaceVersion::projectData, u"projectData");
}

std::shared_ptr<zrk::dispatchForgeDescription> documentFactories::dispatchForgeDescription(
    std::u16string_view fileName) {
  return dispatchForgeDescription_.get(std::u16string(fileName), 0, 0, u"dispatchForgeDescription");
}

std::shared_ptr<zrk::buildRules> documentFactories::buildRules(uint32_t version,
                                                               std::span<const std::u16string> directories,
                                                               std::u16string_view rulesName) {
  // The rules name comes from the project file: it names a file inside the
  // rules folders, never a path out of them.
  auto pathCharacter = [](char16_t c) { return zrk::path::isSeparator(c) || c == u':'; };
  bool plainName = std::ranges::none_of(rulesName, pathCharacter) && rulesName.find(u"..") == std::u16string_view::npos;
  std::u16string fileName = zrk::format(u"%s.%s", rulesName, u"rules");
  for (const std::u16string& directory : plainName ? directories : std::span<const std::u16string>()) {
    std::u16string fullName = zrk::path::combine(directory, fileName);
    if (ide::storage::fileExists(fullName))
      return buildRules_.get(fullName, version, interfaceVersion::buildRules, u"buildRules");
  }
  throw factoryErrors::notFoundOrInvalid(rulesName, directories);
}

documentFactories& libraryFactories() {
  static documentFactories factories(libraryDocumentMakers());
  return factories;
}

}  // namespace storage
