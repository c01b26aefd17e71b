#include "projectStorage/factory/libraryExports.h"

#include <array>

namespace zrk {

std::shared_ptr<versionData> versionDataFactory::_get(uint32_t version, std::u16string_view fileName) {
  return storage::libraryFactories().versionData(version, fileName);
}

std::shared_ptr<userEnvironment> userEnvironmentFactory::_get(uint32_t version, std::u16string_view keyPath,
                                                              std::u16string_view valueName) {
  return storage::libraryFactories().userEnvironment(version, keyPath, valueName);
}

std::shared_ptr<solutionEnvironment> solutionEnvironmentFactory::_get(std::u16string_view fileName) {
  return storage::libraryFactories().solutionEnvironment(fileName);
}

std::shared_ptr<projectEnvironment> projectEnvironmentFactory::_get(uint32_t version, std::u16string_view fileName) {
  return storage::libraryFactories().projectEnvironment(version, fileName);
}

std::shared_ptr<projectData> projectDataFactory::_get(uint32_t version, std::u16string_view fileName) {
  return storage::libraryFactories().projectData(version, fileName);
}

std::shared_ptr<dispatchForgeDescription> dispatchForgeDescriptionFactory::_get(std::u16string_view fileName) {
  return storage::libraryFactories().dispatchForgeDescription(fileName);
}

std::shared_ptr<buildRules> buildRulesFactory::_get(uint32_t version, std::span<const std::u16string> directories,
                                                    std::u16string_view rulesName) {
  return storage::libraryFactories().buildRules(version, directories, rulesName);
}

}  // namespace zrk

namespace storage {

std::span<const zrk::ExportEntry> exportTable() {
  static const std::array<zrk::ExportEntry, 7> table{{
      {"zrk::versionDataFactory::_get", reinterpret_cast<void*>(&zrk::versionDataFactory::_get)},
      {"zrk::userEnvironmentFactory::_get", reinterpret_cast<void*>(&zrk::userEnvironmentFactory::_get)},
      {"zrk::solutionEnvironmentFactory::_get", reinterpret_cast<void*>(&zrk::solutionEnvironmentFactory::_get)},
      {"zrk::projectEnvironmentFactory::_get", reinterpret_cast<void*>(&zrk::projectEnvironmentFactory::_get)},
      {"zrk::projectDataFactory::_get", reinterpret_cast<void*>(&zrk::projectDataFactory::_get)},
      {"zrk::dispatchForgeDescriptionFactory::_get",
       reinterpret_cast<void*>(&zrk::dispatchForgeDescriptionFactory::_get)},
      {"zrk::buildRulesFactory::_get", reinterpret_cast<void*>(&zrk::buildRulesFactory::_get)},
  }};
  return table;
}

}  // namespace storage
