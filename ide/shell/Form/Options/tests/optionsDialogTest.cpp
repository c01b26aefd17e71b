// The Options dialog's openings on a scratch settings store: what it shows,
// the font and browse buttons, "&OK" with what it stores and whom it tells,
// refused integers, "&Cancel", control colours and help.
#include "ide/shell/Form/Options/optionsDialog.h"

#include <gtest/gtest.h>

#include "ide/shell/IDE/tests/ideTesting.h"

namespace zrk::ide {
namespace {

using F = optionsField;

struct OptionsDialog : ::testing::Test, testing::ideWorld {
  settingTerms terms;
  options fonts{settings, terms};
  int environmentSignals = 0;
  int parametersChanges = 0;
  std::vector<std::u16string> helpTopics;
  std::vector<uint32_t> fontFlags;
  std::optional<fontAttributes> fontChoice;
  std::vector<std::u16string> fileTitles;
  std::optional<std::u16string> fileChoice;

  OptionsDialog() {
    signals.changeEnvironment().add(plainListener::keyed(this, "count", [this] { ++environmentSignals; }));
  }

  std::unique_ptr<optionsDialog> open() {
    return std::make_unique<optionsDialog>(optionsDialogServices{
        settings, fonts, terms, signals.changeEnvironment(), [this] { ++parametersChanges; },
        [this](std::u16string_view topic) { helpTopics.emplace_back(topic); },
        [this](const fontAttributes&, uint32_t flags) {
          fontFlags.push_back(flags);
          return fontChoice;
        },
        [this](std::u16string_view title) {
          fileTitles.emplace_back(title);
          return fileChoice;
        }});
  }
  std::vector<std::u16string> valueNames(std::u16string_view section) {
    std::vector<std::u16string> names;
    for (const registry::namedValue& v : settings._getSettingsValues(section)) names.push_back(v.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OptionsDialog, AnEmptyStoreShowsTheDefaults) {
  auto d = open();
  EXPECT_EQ(d->control(F::font_txt).text, u"Verdana, 8");
  EXPECT_EQ(d->control(F::monospaceFont_txt).text, u"Consolas, 9");
  EXPECT_EQ(d->control(F::caretLineHighlight_int).integer(), 20);
  EXPECT_EQ(d->control(F::lineSeparation_int).integer(), 1);
  EXPECT_EQ(d->control(F::tabSize_int).integer(), 4);
  EXPECT_EQ(d->control(F::numberOfLines_int).integer(), 100);
  EXPECT_FALSE(d->control(F::leftAnchor_chk).checked);
  EXPECT_FALSE(d->control(F::topAnchor_chk).checked);
  EXPECT_TRUE(d->control(F::rightAnchor_chk).checked);
  EXPECT_TRUE(d->control(F::bottomAnchor_chk).checked);
  for (F edit : {F::bmp_edt, F::ico_edt, F::cur_edt, F::linker_edt}) EXPECT_EQ(d->control(edit).text, u"");
}

TEST_F(OptionsDialog, OkAtOnceStoresOnlyTheMonospaceFontAndThePaths) {
  auto d = open();
  EXPECT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(valueNames(u"defaultFontNames"), std::vector<std::u16string>{u"monotypefont"});
  EXPECT_EQ(settings._getSettingsAsStr(u"defaultFontNames", u"monotypefont"), u"f(\"Consolas\",9)");
  EXPECT_EQ(valueNames(u"ImageEditors"),
            (std::vector<std::u16string>{u"BmpExternalPath", u"CurExternalPath", u"IcoExternalPath"}));
  EXPECT_EQ(valueNames(u"tdir"), std::vector<std::u16string>{u"msLinker"});
  EXPECT_TRUE(valueNames(u"messageWin").empty());
  EXPECT_TRUE(valueNames(u"editor").empty());
  EXPECT_EQ(environmentSignals, 0);
  EXPECT_EQ(parametersChanges, 0);
}

TEST_F(OptionsDialog, EditorValuesAreStoredWhenChangedAndSignalledOnce) {
  auto d = open();
  d->control(F::tabSize_int).text = u"8";
  d->control(F::caretLineHighlight_int).text = u"35";
  ASSERT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(fonts.tabWidth(), 8u);
  EXPECT_EQ(fonts.caretLineBackAlpha(), 35u);
  EXPECT_EQ(valueNames(u"defaultFontNames"), (std::vector<std::u16string>{u"caretLineBackAlpha", u"monotypefont"}));
  EXPECT_EQ(environmentSignals, 1);
  EXPECT_EQ(parametersChanges, 0);
}

TEST_F(OptionsDialog, TheMonospaceFontReachesTheVariableWithoutASignal) {
  std::vector<Font> seen;
  fonts.monotypeFontVar()->modified.addListener([&](const Font& f) { seen.push_back(f); });
  auto d = open();
  fontChoice = fontAttributes{u"Lucida Console", 11};
  d->_onMonospaceFont_btnClick();
  EXPECT_EQ(fontFlags, std::vector<uint32_t>{0x4041});
  EXPECT_EQ(d->control(F::monospaceFont_txt).text, u"Lucida Console, 11");
  EXPECT_TRUE(seen.empty());  // nothing before OK
  ASSERT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(seen, std::vector<Font>{(Font{u"Lucida Console", 11, 0})});
  EXPECT_EQ(fonts._monotypeFont(), (Font{u"Lucida Console", 11, 0}));
  EXPECT_EQ(environmentSignals, 0);
}

TEST_F(OptionsDialog, AMainFontWithBlanksIsStoredInQuotesAndSignalled) {
  auto d = open();
  fontChoice = fontAttributes{u"Courier New", 10};
  d->_onFont_btnClick();
  EXPECT_EQ(fontFlags, std::vector<uint32_t>{0x41});
  EXPECT_EQ(d->control(F::font_txt).text, u"Courier New, 10");
  ASSERT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(settings._getSettingsAsStr(u"defaultFontNames", u"editWindow"), u"f(\"Courier New\",10)");
  EXPECT_EQ(fonts.mainFont(), (Font{u"Courier New", 10, 0}));
  EXPECT_EQ(environmentSignals, 1);
  EXPECT_EQ(open()->control(F::font_txt).text, u"Courier New, 10");
}

TEST_F(OptionsDialog, TheLinesAloneWriteAllFiveMessageValuesAndTellTheWindow) {
  auto d = open();
  d->control(F::numberOfLines_int).text = u"200";
  ASSERT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"lines"), 200u);
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"moveToLeft"), 10u);
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"moveToTop"), 10u);
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"moveToRight"), 11u);
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"moveToBottom"), 11u);
  EXPECT_EQ(parametersChanges, 1);
  EXPECT_EQ(environmentSignals, 0);
  // The same values again change nothing.
  ASSERT_EQ(open()->ok(), std::nullopt);
  EXPECT_EQ(parametersChanges, 1);
}

TEST_F(OptionsDialog, CancellingDropsTheChoices) {
  auto d = open();
  fontChoice = fontAttributes{u"Tahoma", 12};
  d->_onFont_btnClick();
  d.reset();  // "&Cancel"
  EXPECT_TRUE(valueNames(u"defaultFontNames").empty());
  EXPECT_EQ(open()->control(F::font_txt).text, u"Verdana, 8");
  // A cancelled font dialog changes nothing either.
  auto again = open();
  fontChoice.reset();
  again->_onFont_btnClick();
  EXPECT_EQ(again->mainFontFact(), (fontAttributes{u"Verdana", 8}));
}

TEST_F(OptionsDialog, AStoredMainFontThatIsNoTermShowsAsTheDefaultAndStays) {
  settings.setSettingsAsStr(u"defaultFontNames", u"editWindow", u"Courier 10");
  auto d = open();
  EXPECT_EQ(d->control(F::font_txt).text, u"Verdana, 8");
  ASSERT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(settings._getSettingsAsStr(u"defaultFontNames", u"editWindow"), u"Courier 10");
}

TEST_F(OptionsDialog, IntegersOutsideTheirRangesAreRefusedBeforeAnythingIsStored) {
  struct Case {
    F field;
    std::u16string_view text;
    std::u16string_view message;
  } cases[] = {
      {F::tabSize_int, u"0", u"The value must be an integer from 1 to 60."},
      {F::tabSize_int, u"61", u"The value must be an integer from 1 to 60."},
      {F::caretLineHighlight_int, u"101", u"Caret Line Highlight must be an integer from 0 to 100."},
      {F::caretLineHighlight_int, u"-1", u"Caret Line Highlight must be an integer from 0 to 100."},
      {F::lineSeparation_int, u"21", u"Line Separator must be an integer from 1 to 20."},
      {F::numberOfLines_int, u"0", u"Number of Lines must be an integer from 1 to 32767."},
      {F::numberOfLines_int, u"", u"Number of Lines must be an integer from 1 to 32767."},
      {F::numberOfLines_int, u"12a", u"Number of Lines must be an integer from 1 to 32767."},
  };
  for (const Case& c : cases) {
    auto d = open();
    d->control(F::bmp_edt).text = u"paint.exe";
    d->control(c.field).text = c.text;
    EXPECT_EQ(d->ok(), std::optional<std::u16string>(c.message));
    EXPECT_TRUE(valueNames(u"defaultFontNames").empty());
    EXPECT_TRUE(valueNames(u"ImageEditors").empty());
  }
  auto d = open();
  d->control(F::caretLineHighlight_int).text = u"0";
  d->control(F::numberOfLines_int).text = u"32767";
  d->control(F::tabSize_int).text = u"60";
  EXPECT_EQ(d->ok(), std::nullopt);
}

TEST_F(OptionsDialog, BrowseButtonsFillTheirEditsAndTypedTextIsStoredUnchanged) {
  auto d = open();
  fileChoice = u"C:\\Tools\\paint.exe";
  d->_onBmp_btnClick();
  fileChoice.reset();
  d->control(F::ico_edt).text = u"was typed";
  d->_onIco_btnClick();
  d->_onCur_btnClick();
  fileChoice = u"C:\\VC\\link.exe";
  d->_onLinker_btnClick();
  EXPECT_EQ(fileTitles, (std::vector<std::u16string>{u"Choose Bitmap Editor", u"Choose Icon Editor",
                                                      u"Choose Cursor Editor", u"Choose MSLinker file"}));
  ASSERT_EQ(d->ok(), std::nullopt);
  EXPECT_EQ(settings._getSettingsAsStr(u"ImageEditors", u"BmpExternalPath"), u"C:\\Tools\\paint.exe");
  EXPECT_EQ(settings._getSettingsAsStr(u"ImageEditors", u"IcoExternalPath"), u"was typed");
  EXPECT_EQ(settings._getSettingsAsStr(u"ImageEditors", u"CurExternalPath"), u"");
  EXPECT_EQ(settings._getSettingsAsStr(u"tdir", u"msLinker"), u"C:\\VC\\link.exe");
}

TEST_F(OptionsDialog, ControlsArePaintedOnTheWindowColourAndHelpOpensItsTopic) {
  constexpr gui::WinHandle dialog = 0x100;
  for (uint32_t message = 0x132; message <= 0x138; ++message) {
    EXPECT_EQ(optionsDialog::_onNative(message, 0x200, dialog, 77), gui::nativeResult(77));
    EXPECT_EQ(optionsDialog::_onNative(message, dialog, dialog, 77), gui::defaultNativeHandling());
  }
  EXPECT_EQ(optionsDialog::_onNative(0x131, 0x200, dialog, 77), gui::defaultNativeHandling());
  EXPECT_EQ(optionsDialog::_onNative(0x139, 0x200, dialog, 77), gui::defaultNativeHandling());
  EXPECT_TRUE(open()->helpResponder());
  EXPECT_EQ(helpTopics, std::vector<std::u16string>{u"Ide/Options"});
}

}  // namespace
}  // namespace zrk::ide
