#include "ide/shell/Form/Options/options.h"

namespace zrk::ide {

namespace {

constexpr std::u16string_view fontSection = u"defaultFontNames";

Font fontOf(const fontAttributes& attributes) { return Font{attributes.faceName, attributes.size, 0}; }

}  // namespace

options::options(registryUserInfo& settings, settingTerms& terms)
    : settings_(settings), terms_(terms), monotypeFontVar_(std::make_shared<observable::varM<Font>>(_monotypeFont())) {}

fontAttributes options::_getSavedFontAttributes(std::u16string_view name) const {
  if (std::optional<fontAttributes> stored = terms_.fontAttributesOf(settings_._getSettingsAsStr(fontSection, name)))
    return *stored;
  if (name == u"editWindow") return {u"Verdana", 8};
  return {u"Consolas", 9};
}

Font options::mainFont() { return fontOf(_getSavedFontAttributes(u"editWindow")); }
Font options::_monotypeFont() const { return fontOf(_getSavedFontAttributes(u"monotypefont")); }

uint32_t options::extraLineSeparation() const {
  return settings_._getSettingsAsDword(fontSection, u"extraLineSeparation", 1);
}
uint32_t options::caretLineBackAlpha() const {
  return settings_._getSettingsAsDword(fontSection, u"caretLineBackAlpha", 20);
}
uint32_t options::tabWidth() const { return settings_._getSettingsAsDword(u"editor", u"tabSize", 4); }

}  // namespace zrk::ide
