// The text forms of the terms the environment keeps in its settings, as
// the run time writes and reads them: a window rectangle of the GUI
// library, rct(Left,Top,Right,Bottom), and font attributes,
// f("Face name",Size).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ide/shell/registryuser/registryUserInfo.h"
#include "platform/jui/juiEvent.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

namespace zrk::ide {

class settingTerms {
 public:
  settingTerms();
  settingTerms(const settingTerms&) = delete;
  settingTerms& operator=(const settingTerms&) = delete;

  // "rct(1,2,3,4)".
  std::u16string rectangleText(ZRK_JUI::Rect rect);
  // nullopt for a text that is no rct term.
  std::optional<ZRK_JUI::Rect> rectangleOf(std::u16string_view text);
  // "f(\"Courier New\",10)".
  std::u16string fontAttributesText(const fontAttributes& font);
  // nullopt for a text that is no f term.
  std::optional<fontAttributes> fontAttributesOf(std::u16string_view text);

 private:
  ZRK::RunTime::builder::DescriptorBuilder types_;
  const ZRK::RunTime::typeLibrary* rct_;
  const ZRK::RunTime::typeLibrary* f_;
};

}  // namespace zrk::ide
