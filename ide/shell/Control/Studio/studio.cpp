#include "ide/shell/Control/Studio/studio.h"

#include <charconv>
#include <cmath>

#include "foundation/format.h"
#include "foundation/ustring.h"

namespace zrk::ide {

std::u16string titleText(const std::optional<titleProject>& project, std::u16string_view description,
                         std::u16string_view version, std::u16string_view build) {
  std::u16string title;
  if (project) {
    std::u16string_view name = project->physicalName;
    size_t slash = name.find_last_of(u"\\/");
    std::u16string_view directory = slash == std::u16string_view::npos ? std::u16string_view() : name.substr(0, slash + 1);
    std::u16string_view file = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
    title += file.substr(0, file.rfind(u'.'));
    title += format(u" (%s)", directory);
    if (project->readOnly) title += u" [ReadOnly]";
    title += u" - ";
  }
  title += format(u"%s %s (%s)", description, version, build);
  return title;
}

std::u16string zoomFactorText(double zoom) { return fromUtf8(format("%.15g", zoom)); }

double storedZoomFactor(const registryUserInfo& settings) {
  std::string text = toUtf8Lossy(settings._getSettingsAsStr(u"", u"Zoom Factor", u"1.0"));
  double zoom = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zoom);
  if (error != std::errc() || end != text.data() + text.size() || !(zoom > 0.2 && zoom < 10.0)) return 1.0;
  return zoom;
}

std::u16string zoomPercentText(double zoom) { return format(u"%d.0", int(std::llround(zoom * 10)) * 10); }

studio::studio(ideServices services, program::outputStream& nullStream, std::u16string_view ideExeFileName,
               std::u16string startDirectory, studioFonts& fonts, const support::version& version,
               ZRK_JUI::Jui& jui, double zoomFactor)
    : integratedDevelopmentEnvironment(services, nullStream, ideExeFileName, std::move(startDirectory)),
      fonts_(fonts),
      version_(version),
      jui_(jui) {
  currentMonotypeFont_ = observable::varM<Font>::derived<Font>(
      fonts_.monotypeFontVar(), [this](const Font& f) { return _setFontSize(f); });
  services_.signals.changeEnvironment().add(plainListener::bound(this, &studio::changeEnvListener));
  applyZoomFactor(zoomFactor);
}

studio::~studio() {
  services_.signals.changeEnvironment().remove(plainListener::bound(this, &studio::changeEnvListener));
}

Font studio::_setFontSize(const Font& font) const {
  Font scaled = font;
  scaled.size = int(std::floor(font.size * zoomFactor_ + 0.5));
  return scaled;
}

void studio::changeFontS() {
  currentEditWindowFont_ = _setFontSize(fonts_.mainFont());
  currentMonotypeFont_->set(_setFontSize(fonts_.monotypeFontVar()->value()));
}

void studio::changeEnvListener() { changeFontS(); }

void studio::zoomFactorInc(int steps) { zoomFactorSet(zoomFactor_ + 0.1 * steps); }
void studio::zoomFactorDec() { zoomFactorSet(zoomFactor_ - 0.1); }
void studio::zoomFactorReset() { zoomFactorSet(1.0); }

void studio::zoomFactorSet(double zoom) {
  if (std::fabs(zoomFactor_ - zoom) <= 0.000001 || zoom < 0.1) return;
  applyZoomFactor(zoom);
}

void studio::applyZoomFactor(double zoom) {
  zoomFactor_ = std::floor(zoom / 0.1 + 0.5) * 0.1;
  services_.settings.setSettingsAsStr(u"", u"Zoom Factor", zoomFactorText(zoomFactor_));
  changeFontS();
  services_.signals.changeEnvironment().sendSignal();
  updateTitle();
}

void studio::updateTitle() {
  ZRK_JUI::WinHandle task = jui_.jui_GetTaskWin();
  if (!task) return;
  // The main project's part joins when the project model exists.
  jui_.win_SetText(task, titleText(std::nullopt, version_.fileDecription(), version_.versionText(),
                                   version_._getBuildZrkVersion()));
}

}  // namespace zrk::ide
