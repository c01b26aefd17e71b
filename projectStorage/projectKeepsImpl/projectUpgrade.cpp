// The project document's upgrade of older formats: 4 to 5 (items become a
// set; the first target's include directories become the project's) and 5
// to 6 (directories and rules move from the targets to the project).
#include "platform/charClass.h"
#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/projectKeepsImpl/projectDataImpl.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/setStorage.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view includeKey = u"include_directory";

bool containsNoCase(std::u16string_view text, std::u16string_view part) {
  return zrk::platform::toLower(text).find(zrk::platform::toLower(part)) != std::u16string::npos;
}

}  // namespace

void projectDataImpl::upgrade() {
  for (;;) {
    uint32_t version = rootStorage_->version();
    if (version == 4)
      _upgrade_5();
    else if (version == 5)
      _upgrade_6();
    else
      return;
  }
}

void projectDataImpl::_upgrade_5() {
  // Items: a list of maps becomes the set keyed by file name; of two names
  // that differ only in case the later one stays.
  if (auto node = rootStorage_->tryGet(u"item"); node && node->tryGetListStorage()) {
    auto elements = node->getListStorage()->getAll_nd();
    rootStorage_->removeKey(u"item");
    auto items = _getItemSet();
    for (const auto& element : elements) items->insertStorage(element->getMapStorage());
  }
  rootStorage_->version(5);
  // Include directories: the first target's that has them become the
  // project's (an edit like any other); every target loses its own.
  if (auto node = rootStorage_->tryGet(u"setting")) {
    const auto& members = node->getSetStorage()->getAll_nd();
    for (const auto& [target, member] : members) {
      if (auto list = member->tryGet(includeKey)) {
        includeDirectories(valueTexts(*list->getListStorage()));
        break;
      }
    }
    for (const auto& [target, member] : members) member->removeKey(includeKey);
  }
}

void projectDataImpl::_upgrade_6() {
  if (rulesKey().empty()) {
    for (const auto& settings : _getProjectSettings_nd()) {
      if (rulesKey().empty()) {
        finalDirectory(settings->finalDirectoryObs());
        intermediateDirectory(settings->intermediateDirectoryObs());
        libraryDirectory(settings->libraryDirectoryObs());
        rulesKey(_getRulesKey(settings->linkerRulesObs()));
      }
      settings->upgradeSettingsTo6();
    }
  }
  rootStorage_->version(6);
}

std::u16string projectDataImpl::_getRulesKey(const std::vector<zrk::buildRules::linkerRule>& linkerRules) {
  if (linkerRules.empty()) return u"NoLink";
  std::u16string_view rule = linkerRules.front().rule;
  if (containsNoCase(rule, u" /subsystem:")) {
    if (containsNoCase(rule, u" /dll")) return u"DLL";
    if (containsNoCase(rule, u" /subsystem:console")) return u"Console";
    return u"GUI";
  }
  if (rule.find(u" -TPD") != std::u16string_view::npos) return u"DLL";
  if (rule.find(u" -SCUI") != std::u16string_view::npos) return u"Console";
  return u"GUI";
}

}  // namespace ide::storage
