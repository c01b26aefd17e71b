// The font and editor settings every part of the environment reads: the
// main and monospace fonts the Options dialog stores, the editor's tab
// width, extra line separation and caret-line highlight, and the IDE-wide
// observable monospace font (`monotypeFontVar`) that the studio follows.
//
// Every read goes to the settings store, so a value the Options dialog
// stores is seen by the next read. The environment's context makes the one
// object of a run before the studio, which reads the variable at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ide/shell/Control/Studio/studio.h"
#include "ide/shell/registryuser/settingTerms.h"

namespace zrk::ide {

class options : public studioFonts {
 public:
  // monotypeFontVar starts with _monotypeFont.
  options(registryUserInfo& settings, settingTerms& terms);

  // The stored value of that name in "defaultFontNames" as font
  // attributes; absent or no f term: Verdana 8 for "editWindow", Consolas
  // 9 for any other name.
  fontAttributes _getSavedFontAttributes(std::u16string_view name) const;
  // The font of "editWindow".
  Font mainFont() override;
  // The font of "monotypefont".
  Font _monotypeFont() const;
  // "defaultFontNames" / "extraLineSeparation" (default 1).
  uint32_t extraLineSeparation() const;
  // "defaultFontNames" / "caretLineBackAlpha" (default 20).
  uint32_t caretLineBackAlpha() const;
  // "editor" / "tabSize" (default 4).
  uint32_t tabWidth() const;
  // The one variable of the run; the Options dialog's OK sets it.
  std::shared_ptr<observable::varM<Font>> monotypeFontVar() override { return monotypeFontVar_; }

 private:
  registryUserInfo& settings_;
  settingTerms& terms_;
  std::shared_ptr<observable::varM<Font>> monotypeFontVar_;
};

}  // namespace zrk::ide
