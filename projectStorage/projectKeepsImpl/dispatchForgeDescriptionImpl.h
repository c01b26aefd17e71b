// The COM wrapper description over one file (root
// "dispatchForgeDescription"), read once when it is made; a missing or
// foreign file gives an empty description, which its first save writes over.
#pragma once

#include <memory>

#include "platform/settingsStore.h"
#include "projectStorage/projectKeepsImpl/dispatchForgeDescription.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class dispatchForgeDescriptionImpl final : public zrk::dispatchForgeDescription {
 public:
  // settings: where the writer's debug switch is read.
  dispatchForgeDescriptionImpl(std::u16string fileName, zrk::platform::SettingsStore settings);
  static std::shared_ptr<zrk::dispatchForgeDescription> _new(const std::u16string& fileName,
                                                             zrk::platform::SettingsStore settings);

  void save() override;
  void clear() override;
  const std::u16string& filename() const override { return file_.name(); }
  void typeLibrary(std::u16string name) override;
  std::u16string typeLibrary() const override;
  void selectedControls(std::vector<std::u16string> names) override;
  std::vector<std::u16string> selectedControls() override;
  void selectedComponents(std::vector<std::u16string> names) override;
  std::vector<std::u16string> selectedComponents() override;
  void selectedInterfaces(std::vector<std::u16string> names) override;
  std::vector<std::u16string> selectedInterfaces() override;
  void isGenerateBXL(bool on) override;
  bool isGenerateBXL() const override;

 private:
  void setList(std::u16string_view key, std::vector<std::u16string> names);
  std::vector<std::u16string> _asList(std::u16string_view key);

  ::storage::documentFile file_;
  ::storage::mapStoragePtr rootStorage_;
  zrk::platform::SettingsStore settings_;
};

}  // namespace ide::storage
