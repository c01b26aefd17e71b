// The seven document factories of the library, one per document interface,
// and the one set of them the library's exports use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "projectStorage/factory/fileFactory.h"

namespace zrk {
// The document interfaces, made by their documents.
class versionData;
class userEnvironment;
class solutionEnvironment;
class projectEnvironment;
class projectData;
class dispatchForgeDescription;
class buildRules;
}  // namespace zrk

namespace storage {

// The documents' constructors: each opens or creates its document from its
// name (a file name; for the user environment a registry key path and value
// name).
struct documentMakers {
  std::function<std::shared_ptr<zrk::versionData>(const std::u16string&)> versionData;
  std::function<std::shared_ptr<zrk::userEnvironment>(const std::u16string&, const std::u16string&)> userEnvironment;
  std::function<std::shared_ptr<zrk::solutionEnvironment>(const std::u16string&)> solutionEnvironment;
  std::function<std::shared_ptr<zrk::projectEnvironment>(const std::u16string&)> projectEnvironment;
  std::function<std::shared_ptr<zrk::projectData>(const std::u16string&)> projectData;
  std::function<std::shared_ptr<zrk::dispatchForgeDescription>(const std::u16string&)> dispatchForgeDescription;
  std::function<std::shared_ptr<zrk::buildRules>(const std::u16string&)> buildRules;
};

// The interface versions of the library; a caller passes the version it was
// built against and must pass these. The solution environment and the COM
// wrapper description take none (0 against 0).
namespace interfaceVersion {
inline constexpr uint32_t versionData = 1;
inline constexpr uint32_t userEnvironment = 3;
inline constexpr uint32_t projectEnvironment = 6;
inline constexpr uint32_t projectData = 7;
inline constexpr uint32_t buildRules = 2;
}  // namespace interfaceVersion

class documentFactories {
 public:
  explicit documentFactories(documentMakers makers);

  // Documents of files are shared while their file is unchanged
  // (fileFactory.h). The empty name is one document for the life of the factories; a name that
  // reaches no file gets a new document every time.
  std::shared_ptr<zrk::versionData> versionData(uint32_t version, std::u16string_view fileName);
  // A new document on every request.
  std::shared_ptr<zrk::userEnvironment> userEnvironment(uint32_t version, std::u16string_view keyPath,
                                                        std::u16string_view valueName);
  std::shared_ptr<zrk::solutionEnvironment> solutionEnvironment(std::u16string_view fileName);
  std::shared_ptr<zrk::projectEnvironment> projectEnvironment(uint32_t version, std::u16string_view fileName);
  std::shared_ptr<zrk::projectData> projectData(uint32_t version, std::u16string_view fileName);
  std::shared_ptr<zrk::dispatchForgeDescription> dispatchForgeDescription(std::u16string_view fileName);
  // The rules file "<rulesName>.rules" in the first directory, in list
  // order, that holds it as a file (a folder of that name is passed over);
  // none raises notFoundOrInvalid, whatever the version. So does a rules
  // name holding a path separator, a drive (":") or "..".
  std::shared_ptr<zrk::buildRules> buildRules(uint32_t version, std::span<const std::u16string> directories,
                                              std::u16string_view rulesName);

 private:
  using registryName = std::pair<std::u16string, std::u16string>;

  fileFactory<zrk::versionData> versionData_;
  storageFactorySupport<registryName, registryName, std::shared_ptr<zrk::userEnvironment>, uint64_t> userEnvironment_;
  fileFactory<zrk::solutionEnvironment> solutionEnvironment_;
  fileFactory<zrk::projectEnvironment> projectEnvironment_;
  fileFactory<zrk::projectData> projectData_;
  fileFactory<zrk::dispatchForgeDescription> dispatchForgeDescription_;
  fileFactory<zrk::buildRules> buildRules_;
};

// The makers of the library's own documents.
documentMakers libraryDocumentMakers();

// The factories the library's exports use, made on first use from
// libraryDocumentMakers: the exports' interface has no place for a context.
documentFactories& libraryFactories();

}  // namespace storage
