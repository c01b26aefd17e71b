// The task window's geometry between runs: the outer rectangle of its
// normal state and whether it was maximized, kept in the per-user settings
// section "initialMaxState" ("taskWinRCT": the text form of the term
// rct(Left,Top,Right,Bottom); the unnamed value: 1 maximized, 0 normal).
//
// Restoring applies the rectangle at once and the state from an action
// posted to the frame, which also sets the remembered state; until then
// saving stores nothing, so the size and move events of creation and of
// the restoring itself are not stored. A minimized frame stores nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/gui/applicationWindow.h"
#include "ide/shell/registryuser/settingTerms.h"

namespace zrk::ide::shell::qel {

// The values of one settings section; a read gives the default for an
// absent value or one of another kind.
class sectionSettings {
 public:
  virtual ~sectionSettings() = default;
  virtual std::u16string readText(std::u16string_view name, std::u16string_view fallback) = 0;
  virtual uint32_t readNumber(std::u16string_view name, uint32_t fallback) = 0;
  virtual void writeText(std::u16string_view name, std::u16string_view text) = 0;
  virtual void writeNumber(std::u16string_view name, uint32_t value) = 0;
};

class taskWindowGeometry {
 public:
  // settings: the section "initialMaxState".
  taskWindowGeometry(gui::applicationWindow& frame, sectionSettings& settings);

  void restoreTaskWinSize();
  void saveTaskWinSize();
  // The last known maximized state, not counting minimized periods; none
  // until the restored state has been applied.
  std::optional<bool> isMaximized() const { return isMaximized_; }

 private:
  gui::applicationWindow& frame_;
  sectionSettings& settings_;
  std::optional<bool> isMaximized_;
  settingTerms terms_;
};

}  // namespace zrk::ide::shell::qel
