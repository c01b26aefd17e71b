#include "ide/shell/qel/namedCommands.h"

namespace zrk::ide::shell::qel {

const std::array<namedCommandRow, namedCommandCount>& namedCommands() {
  using c = namedCommand;
  static const std::array<namedCommandRow, namedCommandCount> rows = {{
      {10813, c::onLocateInProjectTree, u"qel::onLocateInProjectTree"},
      {10897, c::startMemoryProfiler, u"qel::startMemoryProfiler"},
      {10870, c::installExamples, u"inithxw::sampleSetup"},
      {10871, c::restoreAssociations, u"qel::restoreAssociations"},
      {9400, c::onStartMenuReplace, u"qel::onStartMenuReplace"},
      {10681, c::onPopup, u"qel::onPopup"},
      {10694, c::onVerticalTile, u"qel::onVerticalTile"},
      {10693, c::onHorizontalTile, u"qel::onHorizontalTile"},
      {10692, c::onCascade, u"qel::onCascade"},
      {10695, c::onArrangeIcon, u"qel::onArrangeIcon"},
      {10914, c::onMessageWindow, u"qel::onMessageWindow"},
      {10912, c::onViewProjectWindow, u"qel::onViewProjectWindow"},
      {10913, c::callErrorTable, u"ide::messageManager::callErrorTable"},
      {10698, c::pruneProjectEditors, u"cProjectHandler::prune_project_editors"},
      {10697, c::onCloseInactiveEditors, u"qel::onCloseInactiveEditors"},
      {10696, c::onLockAllAditorWindowsTogether, u"qel::onLockAllAditorWindowsTogether"},
      {10872, c::helpAbout, u"sysInfo::helpAbout"},
      {10808, c::onGotoNextBookmark, u"qel::onGotoNextBookmark"},
      {10809, c::onGotoPreviousBookmark, u"qel::onGotoPreviousBookmark"},
      {10810, c::onGotoNextError, u"qel::onGotoNextError"},
      {10811, c::onGotoPreviousError, u"qel::onGotoPreviousError"},
      {10907, c::configureTools, u"toolsCommandDialog::display"},
      {10908, c::configRepository, u"configRepository::display"},
      {10909, c::configToolsDir, u"configToolsDir::display"},
  }};
  return rows;
}

std::optional<namedCommand> _tryGetMenuCommand(menuTag tag) {
  for (const namedCommandRow& row : namedCommands())
    if (row.tag == tag) return row.command;
  return std::nullopt;
}

}  // namespace zrk::ide::shell::qel
