// The project document over one project file (root "projectData", format
// 6). Files of formats 4 and 5 are brought up to 6 in memory; any other
// version, a foreign root or no document at all is refused. The edits made
// since the document was opened or last re-read are recorded, so that a
// re-read after another program changed the file replays them.
#pragma once

#include <memory>

#include "platform/settingsStore.h"
#include "projectStorage/actionHistory/actionHistory.h"
#include "projectStorage/projectKeepsImpl/projectData.h"
#include "projectStorage/projectKeepsImpl/projectSettingsSupport.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class projectDataImpl final : public zrk::projectData {
 public:
  static constexpr uint32_t currentVersion = 6;

  // Reads the file, or starts an empty document of the current version when
  // no file of that name exists. Raises "exception::user" ("Unknown file
  // format: %FILE", with "FILE") for a file that is no project document,
  // "zrk\projectData::versionMismatch" for a version that cannot be brought
  // up to 6, and what the reader raises. settings: where the writer's debug
  // switch is read.
  projectDataImpl(std::u16string fileName, zrk::platform::SettingsStore settings);
  static std::shared_ptr<zrk::projectData> _new(const std::u16string& fileName,
                                                zrk::platform::SettingsStore settings);

  uint32_t version() const override { return rootStorage_->version(); }
  void pattern(std::u16string text) override { setText(u"pattern", std::move(text)); }
  std::u16string pattern() const override { return rootStorage_->getValue(u"pattern"); }
  void description(std::u16string text) override { setText(u"description", std::move(text)); }
  std::u16string description() const override { return rootStorage_->getValue(u"description"); }
  void includeDirectories(const textList& directories) override { setList(u"include_directory", directories); }
  textList includeDirectories() override { return getList(u"include_directory"); }
  void macroVariables(const textList& variables) override { setList(u"macro_variable", variables); }
  textList macroVariables() override { return getList(u"macro_variable"); }
  std::shared_ptr<zrk::projectSettings> _getProjectSettings(std::u16string_view target) override;
  std::vector<std::shared_ptr<zrk::projectSettings>> _getProjectSettings_nd() override;
  std::shared_ptr<zrk::projectItem> _addProjectItem(std::u16string fileName, std::u16string resourceId) override;
  void removeProjectItem(std::u16string_view fileName) override;
  std::vector<std::shared_ptr<zrk::projectItem>> _getProjectItem_nd() override;
  bool _updateData() override;
  void saveData() override;
  void finalDirectory(std::u16string text) override { setText(u"final_directory", std::move(text)); }
  std::u16string finalDirectory() const override { return rootStorage_->getValue(u"final_directory"); }
  void intermediateDirectory(std::u16string text) override { setText(u"intermediate_directory", std::move(text)); }
  std::u16string intermediateDirectory() const override {
    return rootStorage_->getValue(u"intermediate_directory");
  }
  void libraryDirectory(std::u16string text) override { setText(u"library_directory", std::move(text)); }
  std::u16string libraryDirectory() const override { return rootStorage_->getValue(u"library_directory"); }
  void debugDirectory(std::u16string text) override { setText(u"debug_directory", std::move(text)); }
  std::u16string debugDirectory() const override { return rootStorage_->getValue(u"debug_directory"); }
  void rulesKey(std::u16string text) override { setText(u"rules", std::move(text)); }
  std::u16string rulesKey() const override { return rootStorage_->getValue(u"rules"); }
  void additionalCompilerOptions(std::u16string text) override {
    setText(u"additionalCompilerOptions", std::move(text));
  }
  std::u16string additionalCompilerOptions() const override {
    return rootStorage_->getValue(u"additionalCompilerOptions");
  }

  // The edits recorded since the document was opened or last re-read.
  const ::actionHistory& history() const { return *actionHistory_; }

  // The rules key of an older file's first target, from its first linker
  // rule: "NoLink", "DLL", "Console" or "GUI".
  static std::u16string _getRulesKey(const std::vector<zrk::buildRules::linkerRule>& linkerRules);

 private:
  enum class readMode { firstLoad, reRead };
  // Reads the file; answers whether it replaced the tree.
  bool read(readMode mode);
  // Brings the tree up a format at a time (projectUpgrade.cpp).
  void upgrade();
  void _upgrade_5();
  void _upgrade_6();

  void setText(std::u16string_view key, std::u16string text);
  void setList(std::u16string_view key, const textList& texts);
  textList getList(std::u16string_view key);
  ::storage::setStoragePtr _getItemSet();

  ::storage::documentFile file_;
  ::storage::mapStoragePtr rootStorage_;
  std::shared_ptr<actionHistory> actionHistory_ = std::make_shared<actionHistory>();
  zrk::platform::SettingsStore settings_;
};

}  // namespace ide::storage
