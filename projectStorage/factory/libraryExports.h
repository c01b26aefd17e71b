// The library's exports: the seven factories' _get, and the one table of
// their link names in export-ordinal order (ordinal = position + 1).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/exportTable.h"
#include "projectStorage/factory/documentFactories.h"

namespace zrk {

struct versionDataFactory {
  static std::shared_ptr<versionData> _get(uint32_t version, std::u16string_view fileName);
};
struct userEnvironmentFactory {
  static std::shared_ptr<userEnvironment> _get(uint32_t version, std::u16string_view keyPath,
                                               std::u16string_view valueName);
};
struct solutionEnvironmentFactory {
  static std::shared_ptr<solutionEnvironment> _get(std::u16string_view fileName);
};
struct projectEnvironmentFactory {
  static std::shared_ptr<projectEnvironment> _get(uint32_t version, std::u16string_view fileName);
};
struct projectDataFactory {
  static std::shared_ptr<projectData> _get(uint32_t version, std::u16string_view fileName);
};
struct dispatchForgeDescriptionFactory {
  static std::shared_ptr<dispatchForgeDescription> _get(std::u16string_view fileName);
};
struct buildRulesFactory {
  static std::shared_ptr<buildRules> _get(uint32_t version, std::span<const std::u16string> directories,
                                          std::u16string_view rulesName);
};

}  // namespace zrk

namespace storage {

// The exports in ordinal order, under the names the system knows them by.
std::span<const zrk::ExportEntry> exportTable();

}  // namespace storage
