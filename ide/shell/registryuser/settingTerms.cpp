#include "ide/shell/registryuser/settingTerms.h"

#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

namespace zrk::ide {

using namespace ZRK::RunTime;

namespace {

descriptors::Term word(intptr_t value) { return static_cast<descriptors::Term>(static_cast<uint32_t>(value)); }
int32_t integerField(const descriptors::Word* words, int i) {
  return static_cast<int32_t>(static_cast<uint32_t>(words[i]));
}

}  // namespace

settingTerms::settingTerms() {
  builder::ArgumentType integer = builder::staticType(types_.integerLibrary(4));
  builder::ArgumentType string = builder::staticType(types_.stringLibrary());
  rct_ = types_.library(types_.structureType(u"rct", types_.scope(u"juiDomains"),
                                             builder::Functor{u"rct", {integer, integer, integer, integer}}));
  f_ = types_.library(
      types_.structureType(u"fontAttributes", types_.scope(u"registryUserInfo"), builder::Functor{u"f", {string, integer}}));
}

std::u16string settingTerms::rectangleText(ZRK_JUI::Rect r) {
  return ZRK::Kernel::raisingAsException([&] {
    return std::u16string(
        termToString(rct_, builder::structureTerm(rct_, {word(r.left), word(r.top), word(r.right), word(r.bottom)})));
  });
}

std::optional<ZRK_JUI::Rect> settingTerms::rectangleOf(std::u16string_view text) {
  std::optional<descriptors::Term> term = tryTermFromString(rct_, text);
  if (!term) return std::nullopt;
  const auto* words = reinterpret_cast<const descriptors::Word*>(*term);
  return ZRK_JUI::Rect{integerField(words, 0), integerField(words, 1), integerField(words, 2), integerField(words, 3)};
}

std::u16string settingTerms::fontAttributesText(const fontAttributes& font) {
  return ZRK::Kernel::raisingAsException([&] {
    return std::u16string(
        termToString(f_, builder::structureTerm(f_, {builder::stringTerm(font.faceName), word(font.size)})));
  });
}

std::optional<fontAttributes> settingTerms::fontAttributesOf(std::u16string_view text) {
  std::optional<descriptors::Term> term = tryTermFromString(f_, text);
  if (!term) return std::nullopt;
  const auto* words = reinterpret_cast<const descriptors::Word*>(*term);
  return fontAttributes{std::u16string(reinterpret_cast<const char16_t*>(words[0])), integerField(words, 1)};
}

}  // namespace zrk::ide
