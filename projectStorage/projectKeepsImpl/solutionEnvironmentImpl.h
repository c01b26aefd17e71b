// The solution environment document over one file (root
// "solutionenvironment"): the lists "projectlist" and "folderlist" of maps
// holding "filename". Read once when made; a missing or foreign file gives
// an empty document, which its first save writes over (keeping the foreign
// bytes aside first). The empty name is a document in memory only.
#pragma once

#include <memory>

#include "platform/settingsStore.h"
#include "projectStorage/projectKeepsImpl/solutionEnvironment.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class projectSupport final : public zrk::project {
 public:
  explicit projectSupport(::storage::mapStoragePtr map) : storage_(std::move(map)) {}
  // A view of the node, which must be a map (else 306).
  static std::shared_ptr<projectSupport> _load(const ::storage::storagePtr& node);
  static std::shared_ptr<projectSupport> _create(std::u16string fileName);

  void projectFileName(std::u16string fileName) override;
  std::u16string projectFileName() const override;

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  ::storage::mapStoragePtr storage_;
};

class solutionEnvironmentImpl final : public zrk::solutionEnvironment {
 public:
  solutionEnvironmentImpl(std::u16string fileName, zrk::platform::SettingsStore settings);
  static std::shared_ptr<zrk::solutionEnvironment> _new(const std::u16string& fileName,
                                                        zrk::platform::SettingsStore settings);

  void saveEnvironment() override;
  std::vector<std::shared_ptr<zrk::project>> _getProject_nd() override { return entries(u"projectlist"); }
  std::shared_ptr<zrk::project> _createProject(std::u16string fileName) override;
  void addProject(const std::shared_ptr<zrk::project>& project) override;
  void removeProject(const std::shared_ptr<zrk::project>& project) override;
  std::vector<std::shared_ptr<zrk::project>> _getFolder_nd() override { return entries(u"folderlist"); }
  std::shared_ptr<zrk::project> _createFolder(std::u16string fileName) override;
  void addFolder(const std::shared_ptr<zrk::project>& folder) override;
  void removeFolder(const std::shared_ptr<zrk::project>& folder) override;

 private:
  std::vector<std::shared_ptr<zrk::project>> entries(std::u16string_view listName);

  ::storage::documentFile file_;
  ::storage::mapStoragePtr rootStorage_;
  zrk::platform::SettingsStore settings_;
};

}  // namespace ide::storage
