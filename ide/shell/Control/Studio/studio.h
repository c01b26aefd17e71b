// The studio: the IDE object with the two fonts the environment shows text
// in (the main font and the monospace font, both scaled by the zoom
// factor), the zoom factor itself (steps of 0.1, kept in the settings as
// "Zoom Factor"), and the main window's title.
//
// Zoom changes store the factor, recompute the fonts, send the
// change-of-environment signal (every document window re-applies its font
// and title) and retitle the main window. Everything runs on the GUI thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commonTools/version/version.h"
#include "foundation/observable/varM.h"
#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"
#include "platform/jui/jui.h"

namespace zrk::ide {

using ZRK_JUI::Font;

// Where the studio takes its unscaled fonts from: the stored main font and
// the IDE-wide observable monospace font (the font settings).
class studioFonts {
 public:
  virtual ~studioFonts() = default;
  virtual Font mainFont() = 0;
  virtual std::shared_ptr<observable::varM<Font>> monotypeFontVar() = 0;
};

// The main project's part of the title: its file's physical name and
// whether the file is read-only.
struct titleProject {
  std::u16string physicalName;
  bool readOnly = false;
};

// "demo (C:\work\demo\) [ReadOnly] - " for a project, then
// "<description> <version> (<build>)".
std::u16string titleText(const std::optional<titleProject>& project, std::u16string_view description,
                         std::u16string_view version, std::u16string_view build);
// The stored text of a zoom factor ("1.1"), read back as the same real.
std::u16string zoomFactorText(double zoom);
// The stored zoom factor read at start-up: 1.0 when it is missing, is no
// real, or lies outside the open interval (0.2, 10.0).
double storedZoomFactor(const registryUserInfo& settings);
// The zoom as a percentage in titles: the 0.1 steps times 10, one
// decimal ("110.0" for 1.1, never with floating-point noise).
std::u16string zoomPercentText(double zoom);

class studio : public integratedDevelopmentEnvironment {
 public:
  // jui: the GUI library of the thread (its task window is titled).
  studio(ideServices services, program::outputStream& nullStream, std::u16string_view ideExeFileName,
         std::u16string startDirectory, studioFonts& fonts, const support::version& version, ZRK_JUI::Jui& jui,
         double zoomFactor);
  ~studio() override;

  void updateTitle();
  double zoomFactor() const { return zoomFactor_; }
  void zoomFactorInc(int steps);
  void zoomFactorDec();
  void zoomFactorReset();
  const Font& currentEditWindowFont() const { return currentEditWindowFont_; }
  const std::shared_ptr<observable::varM<Font>>& currentMonotypeFont() const { return currentMonotypeFont_; }

  // The font with its size times the zoom factor, rounded halves upward.
  Font _setFontSize(const Font& font) const;

 private:
  void zoomFactorSet(double zoom);
  void applyZoomFactor(double zoom);
  void changeFontS();
  void changeEnvListener();

  studioFonts& fonts_;
  const support::version& version_;
  ZRK_JUI::Jui& jui_;
  double zoomFactor_ = 1.0;
  Font currentEditWindowFont_;
  std::shared_ptr<observable::varM<Font>> currentMonotypeFont_;
};

}  // namespace zrk::ide
