#include "ide/shell/qel/menuDispatch.h"

#include <algorithm>

namespace zrk::ide::shell::qel {

namespace {

constexpr menuTag stopDebugging = 10829;
constexpr menuTag stopBuilding = 10818;
constexpr menuTag firstUserTool = 10898, lastUserTool = 10906;

template <size_t N>
bool contains(const std::array<menuTag, N>& tags, menuTag tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A direct command of position at tag: nullopt when it declines (or none
// is there), else the outcome of its action.
std::optional<bool> tryDirect(menuTarget& target, uint8_t position, menuTag tag) {
  for (const directCommandRow& row : directCommands()) {
    if (row.position != position || row.tag != tag) continue;
    bool claims = false;
    switch (row.claim) {
      case claimRule::always:
        claims = true;
        break;
      case claimRule::focusedWindow:
        claims = target.hasFocusedWindow();
        break;
      case claimRule::focusedEditor:
        claims = target.focusedWindowIsEditor();
        break;
      case claimRule::targetsX86:
        claims = target.mainProjectTarget() == targetMachine::x86;
        break;
      case claimRule::targetsX64:
        claims = target.mainProjectTarget() == targetMachine::x64;
        break;
      case claimRule::debuggerOff:
        claims = !target.debuggerSignal();
        break;
      case claimRule::custom:
        return target.tryCustomDirect(tag);
    }
    if (!claims) return std::nullopt;
    return target.runDirect(tag);
  }
  return std::nullopt;
}

}  // namespace

const std::array<directCommandRow, directCommandCount>& directCommands() {
  using r = claimRule;
  static const std::array<directCommandRow, directCommandCount> rows = {{
      {10825, 3, r::always, u"Script &Preview"},
      {10910, 3, r::always, u"&Options..."},
      {10888, 3, r::always, u"S&ettings..."},
      {10846, 3, r::always, u"Fi&nd in Files..."},
      {10926, 3, r::always, u"Last Search Results Window"},
      {10927, 3, r::always, u"TODO"},
      {10805, 3, r::custom, u"Go to &Related Files..."},
      {10703, 3, r::custom, u"Code E&xpert..."},
      {10823, 3, r::targetsX86, u"&32bit Platform"},
      {10824, 3, r::targetsX64, u"&64bit Platform"},
      {10818, 5, r::always, u"&Stop Building"},
      {10884, 5, r::always, u"&New..."},
      {10885, 5, r::always, u"&Open..."},
      {10887, 5, r::always, u"&Save"},
      {10886, 5, r::always, u"&Close"},
      {10803, 5, r::always, u"Source Bro&wser..."},
      {10709, 7, r::always, u"A&dd..."},
      {10855, 7, r::always, u"&Open..."},
      {10856, 7, r::focusedWindow, u"&Close"},
      {10859, 7, r::focusedEditor, u"&Print..."},
      {10861, 7, r::always, u"E&xit"},
      {10678, 7, r::focusedEditor, u"Go to De&finition"},
      {10682, 7, r::focusedEditor, u"Go to &Declaration"},
      {10812, 7, r::focusedEditor, u"Go &Back"},
      {10807, 7, r::always, u"Go to Position on &Clipboard"},
      {10716, 7, r::focusedEditor, u"&Select All"},
      {10868, 9, r::always, u"&Send Bug Report..."},
      {10866, 9, r::always, u"Language Reference (&book)"},
      {10895, 9, r::always, u"&Build Resources Only"},
      {10867, 11, r::always, u"&Getting Started"},
      {10864, 11, r::focusedWindow, u"&Context Help"},
      {10863, 11, r::always, u"Zarnik &Help"},
      {10827, 14, r::debuggerOff, u"&Run"},
      {10828, 14, r::debuggerOff, u"Run S&kipping Soft Breakpoints"},
      {10932, 14, r::always, u"Zoom in"},
      {10933, 14, r::always, u"Zoom out"},
      {10934, 14, r::always, u"&Zoom to Normal"},
      {10851, 14, r::always, u"Comment Lines"},
      {10852, 14, r::always, u"Uncomment Lines"},
      {10882, 14, r::always, u"Date Stamp"},
      {10831, 14, r::always, u"Re&start"},
  }};
  return rows;
}

bool menuCommand(menuTarget& target, menuTag tag) {
  // 1: the focused editor.
  if (target.focusedEditorTakes(tag)) {
    target.writeHistory(tag);
    return true;
  }
  // 2: the named commands.
  if (std::optional<namedCommand> command = _tryGetMenuCommand(tag)) return target.runNamedCommand(*command);
  // 3: direct commands.
  if (std::optional<bool> outcome = tryDirect(target, 3, tag)) return *outcome;
  // 4: the build commands.
  if (contains(buildCommandTags, tag)) {
    if (!target.debugConfirm() || !target.checkOpenedProject()) return true;
    return target.buildCommand(tag);
  }
  if (std::optional<bool> outcome = tryDirect(target, 5, tag)) return *outcome;
  // 6: refactoring and new-item entries.
  if (target.tryCommandSTag(tag)) return true;
  if (std::optional<bool> outcome = tryDirect(target, 7, tag)) return *outcome;
  // 8: web links.
  if (target.isWebJump(tag)) return true;
  if (std::optional<bool> outcome = tryDirect(target, 9, tag)) return *outcome;
  // 10: find again, while the Find/Replace dialog is in front.
  if (contains(findAgainTags, tag) && target.findReplaceIsActive()) return target.findAgain(tag);
  if (std::optional<bool> outcome = tryDirect(target, 11, tag)) return *outcome;
  // 12: the window lists.
  if (tag > 2400 && tag < 3000) return target.setEditorFocus(tag);
  // 13: the recent windows.
  if (tag >= 2000 && tag < 2200 && tag - 2000 < target.recentWindowCount()) return target.openRecentWindow(tag - 2000);
  if (std::optional<bool> outcome = tryDirect(target, 14, tag)) return *outcome;
  // 15: the user tools.
  if (tag >= firstUserTool && tag <= lastUserTool) {
    target.runTool(tag - firstUserTool + 1);
    return true;
  }
  // 16: the debugger; Stop Debugging during a build stops the build.
  if (tag == stopDebugging && target.buildingSignal()) return menuCommand(target, stopBuilding);
  return target.processRunCommands(tag);
}

}  // namespace zrk::ide::shell::qel
