#include "projectStorage/projectKeepsImpl/projectSettingsSupport.h"

#include <array>

#include "foundation/format.h"
#include "projectStorage/projectKeepsImpl/ruleLists.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/termText.h"
#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view variableList = u"var";

// The default macro variables of a target, paired with the names
// "Target.Machine" and "Target.DirPrefix"; an empty value is not added.
struct defaultVariables {
  std::u16string_view target;
  std::array<std::u16string_view, 2> values;
};
constexpr std::array<std::u16string_view, 2> defaultVariableNames = {u"Target.Machine", u"Target.DirPrefix"};
constexpr std::array<defaultVariables, 2> defaultVariableValues_nd = {{
    {u"Win32", {u"x86", u""}},
    {u"x64", {u"x64", u"64"}},
}};

// The keys of files older than format 6, removed by the upgrade in this
// order.
constexpr std::array<std::u16string_view, 5> obsoleteKeys = {u"final_directory", u"intermediate_directory",
                                                             u"library_directory", u"make_rule", u"linker_rule"};

// The number after the first " -b" of a linker command (decimal or "0x"
// hexadecimal, up to the next blank), when there is one.
std::optional<uint32_t> dllBase(std::u16string_view rule) {
  constexpr std::u16string_view option = u" -b";
  size_t at = rule.find(option);
  if (at == std::u16string_view::npos) return std::nullopt;
  std::u16string_view rest = rule.substr(at + option.size());
  std::u16string_view piece = rest.substr(0, rest.find(u' '));
  if (piece.empty()) return std::nullopt;
  return ::storage::termText::tryUnsigned(piece);
}

}  // namespace

projectSettingsSupport::projectSettingsSupport(::storage::mapStoragePtr map, historyPtr history)
    : storage_(std::move(map)), actionHistory_(std::move(history)) {}

std::shared_ptr<projectSettingsSupport> projectSettingsSupport::_load(const ::storage::storagePtr& node,
                                                                      historyPtr history) {
  return std::make_shared<projectSettingsSupport>(node->getMapStorage(), std::move(history));
}

std::shared_ptr<projectSettingsSupport> projectSettingsSupport::_create(std::u16string targetName,
                                                                        historyPtr history) {
  auto map = ::storage::mapStorage::_new();
  map->setValue(u"target", std::move(targetName));
  return std::make_shared<projectSettingsSupport>(std::move(map), std::move(history));
}

void projectSettingsSupport::hidden(bool on) {
  storage_->set(u"hidden", ::storage::valueStorage::create_boolean(on));
}
bool projectSettingsSupport::hidden() const { return storage_->getValue_boolean(u"hidden"); }

void projectSettingsSupport::replaceText(std::u16string_view key, std::u16string text) {
  storage_->set(std::u16string(key), ::storage::valueStorage::create(std::move(text)));
}

void projectSettingsSupport::intermediateDirectoryObs(std::u16string directory) {
  replaceText(u"intermediate_directory", std::move(directory));
}
std::u16string projectSettingsSupport::intermediateDirectoryObs() const {
  return storage_->getValue(u"intermediate_directory");
}
void projectSettingsSupport::finalDirectoryObs(std::u16string directory) {
  replaceText(u"final_directory", std::move(directory));
}
std::u16string projectSettingsSupport::finalDirectoryObs() const { return storage_->getValue(u"final_directory"); }
void projectSettingsSupport::libraryDirectoryObs(std::u16string directory) {
  replaceText(u"library_directory", std::move(directory));
}
std::u16string projectSettingsSupport::libraryDirectoryObs() const {
  return storage_->getValue(u"library_directory");
}

void projectSettingsSupport::makeRulesObs(const std::vector<zrk::buildRules::makeRule>& rules) {
  ruleLists::makeRules(*storage_, rules);
}
std::vector<zrk::buildRules::makeRule> projectSettingsSupport::makeRulesObs() {
  return ruleLists::makeRules(*storage_);
}
void projectSettingsSupport::linkerRulesObs(const std::vector<zrk::buildRules::linkerRule>& rules) {
  ruleLists::linkerRules(*storage_, rules);
}
std::vector<zrk::buildRules::linkerRule> projectSettingsSupport::linkerRulesObs() {
  return ruleLists::linkerRules(*storage_);
}

void projectSettingsSupport::upgradeSettingsTo6() {
  std::u16string target = this->target();
  for (const defaultVariables& row : defaultVariableValues_nd) {
    if (row.target != target) continue;
    for (size_t i = 0; i < defaultVariableNames.size(); ++i)
      if (!row.values[i].empty()) _addVariable(defaultVariableNames[i], std::u16string(row.values[i]));
    break;
  }
  auto linkerRules = linkerRulesObs();
  if (!linkerRules.empty())
    if (auto base = dllBase(linkerRules.front().rule)) _addVariable(u"Target.BaseDll", zrk::format(u"0x%08X", *base));
  for (std::u16string_view key : obsoleteKeys) storage_->removeKey(key);
}

std::vector<zrk::projectSettings::macroVariable> projectSettingsSupport::_getMacroVariable_nd() {
  std::vector<macroVariable> variables;
  for (const auto& element : storage_->getListStorage(variableList)->getAll_nd()) {
    auto variable = element->getMapStorage();
    variables.push_back({variable->getValue(u"name"), variable->getValue(u"value")});
  }
  return variables;
}

::storage::mapStoragePtr projectSettingsSupport::findVariable(std::u16string_view name) {
  for (const auto& element : storage_->getListStorage(variableList)->getAll_nd()) {
    auto variable = element->getMapStorage();
    if (variable->getValue(u"name") == name) return variable;
  }
  return nullptr;
}

::storage::mapStoragePtr projectSettingsSupport::_addVariable(std::u16string_view name, std::u16string value) {
  auto variable = ::storage::mapStorage::_new();
  variable->setValue(u"name", std::u16string(name));
  if (!value.empty()) variable->setValue(u"value", std::move(value));
  storage_->getListStorage(variableList)->insert(variable);
  return variable;
}

void projectSettingsSupport::setMacroVariable(std::u16string_view name, std::u16string value) {
  actionHistory::path path = {u"setting", target(), std::u16string(variableList)};
  if (auto variable = findVariable(name)) {
    if (auto node = variable->tryChangeValue(u"value", std::move(value)))
      actionHistory_->addAction(std::move(path), actionHistory::actUpdate{std::u16string(name), node});
    return;
  }
  auto variable = _addVariable(name, std::move(value));
  actionHistory_->addAction(std::move(path), actionHistory::actSwitch{variable, true});
}

std::optional<std::u16string> projectSettingsSupport::_tryGetMacroVariable(std::u16string_view name) {
  if (auto variable = findVariable(name)) return variable->getValue(u"value");
  return std::nullopt;
}

}  // namespace ide::storage
