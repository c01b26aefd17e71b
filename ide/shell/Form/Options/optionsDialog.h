// One opening of the Options dialog: its controls made from the layout,
// filled from the stored settings, the font and browse buttons, the colour
// of its controls, its help, and "&OK", which validates the integer edits
// and then stores what changed and tells the environment: the
// change-of-environment signal once when the main font or an editor value
// changed, the Messages window when one of its five values changed, the
// observable monospace font always.
//
// The choices live in this object until "&OK"; "&Cancel" or closing drops
// them with it. The system's font and file dialogs, the help and the
// Messages window are reached through optionsDialogServices. Everything
// runs on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/gui/window.h"
#include "ide/shell/CooperationService/listenerSignalKeeper.h"
#include "ide/shell/Form/Options/options.h"
#include "ide/shell/Form/Options/optionsLayout.h"

namespace zrk::ide {

// The system font dialog's flags.
inline constexpr uint32_t cfScreenFonts = 0x1, cfInitToLogFontStruct = 0x40, cfFixedPitchOnly = 0x4000;

struct optionsDialogServices {
  registryUserInfo& settings;
  options& fonts;
  settingTerms& terms;
  listenerSignalKeeper& changeEnvironment;
  // The open Messages window applies its stored values (nothing when none
  // is open).
  std::function<void()> parametersChanged;
  std::function<void(std::u16string_view topic)> showWikiHelp;
  // The system font dialog with those flags, starting at the font; the
  // chosen face and size in points, none when cancelled.
  std::function<std::optional<fontAttributes>(const fontAttributes& start, uint32_t flags)> chooseFont;
  // The "open file" dialog with that title, mask "*.exe" and the filter
  // ("exe", "*.exe"); the chosen file's full path, none when cancelled.
  std::function<std::optional<std::u16string>(std::u16string_view title)> chooseProgram;
};

// A control's state: a text (static texts, edits, integer edits as typed)
// or a check.
struct optionsControl {
  const controlRow* row = nullptr;
  std::u16string text;
  bool checked = false;

  // The integer an integer edit holds: its text as a decimal integer within
  // its range; none otherwise.
  std::optional<int32_t> integer() const;
  void setInteger(int64_t value);
};

class optionsDialog {
 public:
  // The fields, the controls of the layout, then the stored values.
  explicit optionsDialog(optionsDialogServices services);
  optionsDialog(const optionsDialog&) = delete;
  optionsDialog& operator=(const optionsDialog&) = delete;

  optionsControl& control(optionsField field);
  const std::vector<optionsControl>& controls() const { return controls_; }
  const fontAttributes& mainFontFact() const { return mainFontFact_; }
  const fontAttributes& monotypeFontFact() const { return monotypeFontFact_; }

  void _onFont_btnClick();
  void _onMonospaceFont_btnClick();
  void _onBmp_btnClick() { onXXX_btnClick(control(optionsField::bmp_edt), u"Choose Bitmap Editor"); }
  void _onIco_btnClick() { onXXX_btnClick(control(optionsField::ico_edt), u"Choose Icon Editor"); }
  void _onCur_btnClick() { onXXX_btnClick(control(optionsField::cur_edt), u"Choose Cursor Editor"); }
  void _onLinker_btnClick() { onXXX_btnClick(control(optionsField::linker_edt), u"Choose MSLinker file"); }

  // "&OK": the integer edits are validated first; a refusal is the message
  // naming the first control out of range, and nothing is stored (the
  // dialog stays open). Otherwise the values are stored and the dialog may
  // close: none.
  std::optional<std::u16string> ok();

  // The answer to a control-colour message (0x132 to 0x138) about a window
  // other than the dialog's own: windowBrush; every other message gets the
  // default handling.
  static gui::nativeResult _onNative(uint32_t message, intptr_t lParam, gui::WinHandle dialog, intptr_t windowBrush);
  // F1 or the title bar's help button: the topic "Ide/Options"; handled.
  bool helpResponder();

  // The text a font shows as: "Verdana, 8".
  static std::u16string fontText(const fontAttributes& font);

 private:
  void generatedInitialize();
  void onXXX_btnClick(optionsControl& edit, std::u16string_view title);
  void _onOk_btnClick();

  optionsDialogServices services_;
  bool signalFlag_ = false;
  fontAttributes mainFontFact_;
  fontAttributes monotypeFontFact_;
  std::vector<optionsControl> controls_;
};

}  // namespace zrk::ide
