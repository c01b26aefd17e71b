#include "ide/shell/Form/Options/optionsDialog.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/format.h"
#include "ide/shell/Form/messageForm/messageWindowLayout.h"

namespace zrk::ide {

namespace {

constexpr std::u16string_view fontSection = u"defaultFontNames";
constexpr std::u16string_view messageSection = u"messageWin";
constexpr std::u16string_view imageSection = u"ImageEditors";
constexpr uint32_t ctlColorMsgBox = 0x132, ctlColorStatic = 0x138;
constexpr uint32_t storedLinesDefault = 100;

struct storedEdit {
  optionsField field;
  std::u16string_view section;
  std::u16string_view name;
};
constexpr storedEdit storedEdits[] = {
    {optionsField::bmp_edt, imageSection, u"BmpExternalPath"},
    {optionsField::ico_edt, imageSection, u"IcoExternalPath"},
    {optionsField::cur_edt, imageSection, u"CurExternalPath"},
    {optionsField::linker_edt, u"tdir", u"msLinker"},
};

}  // namespace

std::optional<int32_t> optionsControl::integer() const {
  std::u16string_view digits = text;
  bool negative = !digits.empty() && digits.front() == u'-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (negative) value = -value;
  if (value < row->minimum || value > row->maximum) return std::nullopt;
  return static_cast<int32_t>(value);
}

void optionsControl::setInteger(int64_t value) { text = format(u"%I64d", value); }

std::u16string optionsDialog::fontText(const fontAttributes& font) {
  return format(u"%s%s%d", font.faceName, u", ", font.size);
}

optionsDialog::optionsDialog(optionsDialogServices services)
    : services_(std::move(services)),
      mainFontFact_(services_.fonts._getSavedFontAttributes(u"editWindow")),
      monotypeFontFact_(services_.fonts._getSavedFontAttributes(u"monotypefont")) {
  generatedInitialize();
  registryUserInfo& settings = services_.settings;
  control(optionsField::font_txt).text = fontText(services_.fonts._getSavedFontAttributes(u"editWindow"));
  control(optionsField::monospaceFont_txt).text = fontText(services_.fonts._getSavedFontAttributes(u"monotypefont"));
  control(optionsField::caretLineHighlight_int).setInteger(services_.fonts.caretLineBackAlpha());
  control(optionsField::lineSeparation_int).setInteger(services_.fonts.extraLineSeparation());
  control(optionsField::tabSize_int).setInteger(services_.fonts.tabWidth());
  control(optionsField::numberOfLines_int)
      .setInteger(settings._getSettingsAsDword(messageSection, u"lines", storedLinesDefault));
  messageWindowAnchors anchors = readAnchors(settings);
  control(optionsField::leftAnchor_chk).checked = anchors.left;
  control(optionsField::topAnchor_chk).checked = anchors.top;
  control(optionsField::rightAnchor_chk).checked = anchors.right;
  control(optionsField::bottomAnchor_chk).checked = anchors.bottom;
  for (const storedEdit& edit : storedEdits)
    control(edit.field).text = settings._getSettingsAsStr(edit.section, edit.name, u"");
}

void optionsDialog::generatedInitialize() {
  controls_.reserve(optionsLayout.size());
  for (const controlRow& row : optionsLayout) controls_.push_back({&row, std::u16string(row.text), false});
}

optionsControl& optionsDialog::control(optionsField field) {
  auto found = std::find_if(controls_.begin(), controls_.end(),
                            [field](const optionsControl& c) { return c.row->field == field; });
  if (field == optionsField::none || found == controls_.end())
    throw std::logic_error("optionsDialog::control: no control of that field");
  return *found;
}

void optionsDialog::_onFont_btnClick() {
  if (std::optional<fontAttributes> chosen =
          services_.chooseFont(mainFontFact_, cfScreenFonts | cfInitToLogFontStruct)) {
    mainFontFact_ = *chosen;
    control(optionsField::font_txt).text = fontText(mainFontFact_);
  }
}

void optionsDialog::_onMonospaceFont_btnClick() {
  if (std::optional<fontAttributes> chosen =
          services_.chooseFont(monotypeFontFact_, cfScreenFonts | cfInitToLogFontStruct | cfFixedPitchOnly)) {
    monotypeFontFact_ = *chosen;
    control(optionsField::monospaceFont_txt).text = fontText(monotypeFontFact_);
  }
}

void optionsDialog::onXXX_btnClick(optionsControl& edit, std::u16string_view title) {
  if (std::optional<std::u16string> chosen = services_.chooseProgram(title)) edit.text = *chosen;
}

std::optional<std::u16string> optionsDialog::ok() {
  for (const optionsControl& c : controls_) {
    if (c.row->kind != controlKind::integerControl || c.integer()) continue;
    std::u16string named = c.row->label.empty() ? std::u16string(u"The value") : std::u16string(c.row->label);
    return format(u"%s must be an integer from %d to %d.", named, c.row->minimum, c.row->maximum);
  }
  _onOk_btnClick();
  return std::nullopt;
}

void optionsDialog::_onOk_btnClick() {
  registryUserInfo& settings = services_.settings;
  options& fonts = services_.fonts;
  if (mainFontFact_ != fonts._getSavedFontAttributes(u"editWindow")) {
    settings.setSettingsAsStr(fontSection, u"editWindow", services_.terms.fontAttributesText(mainFontFact_));
    signalFlag_ = true;
  }
  fonts.monotypeFontVar()->set(Font{monotypeFontFact_.faceName, monotypeFontFact_.size, 0});
  settings.setSettingsAsStr(fontSection, u"monotypefont", services_.terms.fontAttributesText(monotypeFontFact_));
  auto storeChanged = [&](optionsField field, uint32_t stored, std::u16string_view section, std::u16string_view name) {
    auto chosen = static_cast<uint32_t>(*control(field).integer());
    if (chosen == stored) return;
    settings.setSettingsAsDword(section, name, chosen);
    signalFlag_ = true;
  };
  storeChanged(optionsField::caretLineHighlight_int, fonts.caretLineBackAlpha(), fontSection, u"caretLineBackAlpha");
  storeChanged(optionsField::lineSeparation_int, fonts.extraLineSeparation(), fontSection, u"extraLineSeparation");
  storeChanged(optionsField::tabSize_int, fonts.tabWidth(), u"editor", u"tabSize");
  if (signalFlag_) services_.changeEnvironment.sendSignal();

  auto lines = static_cast<uint32_t>(*control(optionsField::numberOfLines_int).integer());
  messageWindowAnchors chosen{control(optionsField::leftAnchor_chk).checked,
                              control(optionsField::topAnchor_chk).checked,
                              control(optionsField::rightAnchor_chk).checked,
                              control(optionsField::bottomAnchor_chk).checked};
  messageWindowAnchors stored = readAnchors(settings);
  if (lines != settings._getSettingsAsDword(messageSection, u"lines", storedLinesDefault) ||
      chosen.left != stored.left || chosen.top != stored.top || chosen.right != stored.right ||
      chosen.bottom != stored.bottom) {
    settings.setSettingsAsDword(messageSection, u"lines", lines);
    settings.setSettingsAsBoolean(messageSection, u"moveToLeft", chosen.left ? 1 : 0);
    settings.setSettingsAsBoolean(messageSection, u"moveToTop", chosen.top ? 1 : 0);
    settings.setSettingsAsBoolean(messageSection, u"moveToRight", chosen.right ? 1 : 0);
    settings.setSettingsAsBoolean(messageSection, u"moveToBottom", chosen.bottom ? 1 : 0);
    if (services_.parametersChanged) services_.parametersChanged();
  }
  for (const storedEdit& edit : storedEdits) settings.setSettingsAsStr(edit.section, edit.name, control(edit.field).text);
}

gui::nativeResult optionsDialog::_onNative(uint32_t message, intptr_t lParam, gui::WinHandle dialog,
                                           intptr_t windowBrush) {
  if (message >= ctlColorMsgBox && message <= ctlColorStatic && static_cast<gui::WinHandle>(lParam) != dialog)
    return gui::nativeResult(windowBrush);
  return gui::defaultNativeHandling();
}

bool optionsDialog::helpResponder() {
  if (services_.showWikiHelp) services_.showWikiHelp(u"Ide/Options");
  return true;
}

}  // namespace zrk::ide
