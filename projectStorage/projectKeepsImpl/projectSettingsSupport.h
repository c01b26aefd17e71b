// A view of one target's map inside a project document's "setting" set:
// every read and write goes to the map, and macro-variable changes are
// recorded in the project document's action history.
#pragma once

#include <memory>

#include "projectStorage/actionHistory/actionHistory.h"
#include "projectStorage/projectKeepsImpl/projectSettings.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class projectSettingsSupport final : public zrk::projectSettings {
 public:
  using historyPtr = std::shared_ptr<actionHistory>;

  projectSettingsSupport(::storage::mapStoragePtr map, historyPtr history);
  // A view of an existing member; a node that is no map raises the invalid
  // object conversion error (306).
  static std::shared_ptr<projectSettingsSupport> _load(const ::storage::storagePtr& node, historyPtr history);
  // A new map holding only "target", inserted nowhere: the caller files
  // storage() into the set.
  static std::shared_ptr<projectSettingsSupport> _create(std::u16string targetName, historyPtr history);

  std::u16string target() const override { return storage_->getValue(u"target"); }
  void hidden(bool on) override;
  bool hidden() const override;
  void intermediateDirectoryObs(std::u16string directory) override;
  std::u16string intermediateDirectoryObs() const override;
  void finalDirectoryObs(std::u16string directory) override;
  std::u16string finalDirectoryObs() const override;
  void libraryDirectoryObs(std::u16string directory) override;
  std::u16string libraryDirectoryObs() const override;
  void makeRulesObs(const std::vector<zrk::buildRules::makeRule>& rules) override;
  std::vector<zrk::buildRules::makeRule> makeRulesObs() override;
  void linkerRulesObs(const std::vector<zrk::buildRules::linkerRule>& rules) override;
  std::vector<zrk::buildRules::linkerRule> linkerRulesObs() override;
  void upgradeSettingsTo6() override;
  std::vector<macroVariable> _getMacroVariable_nd() override;
  void setMacroVariable(std::u16string_view name, std::u16string value) override;
  std::optional<std::u16string> _tryGetMacroVariable(std::u16string_view name) override;

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  // The first "var" element named name exactly, or null.
  ::storage::mapStoragePtr findVariable(std::u16string_view name);
  // Appends a variable (no "value" for an empty value) and returns its map.
  ::storage::mapStoragePtr _addVariable(std::u16string_view name, std::u16string value);
  void replaceText(std::u16string_view key, std::u16string text);

  ::storage::mapStoragePtr storage_;
  historyPtr actionHistory_;
};

}  // namespace ide::storage
