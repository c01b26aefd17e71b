// The Options dialog's layout table: every field held once, the sections
// tiling the panel, the integer edits' ranges, "&Cancel" lined up with the
// panel.
#include "ide/shell/Form/Options/optionsLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace zrk::ide {
namespace {

TEST(OptionsLayout, FieldsRangesAndTheSectionsTilingThePanel) {
  std::set<optionsField> held;
  std::vector<std::pair<int, int>> sections;
  for (size_t i = 0; i < optionsLayout.size(); ++i) {
    const controlRow& row = optionsLayout[i];
    EXPECT_LT(row.parent, static_cast<int>(i + 1));  // parents come first
    if (row.parent > 0) {
      EXPECT_EQ(optionsLayout[row.parent - 1].kind, controlKind::groupBox);
    }
    if (row.field != optionsField::none) {
      EXPECT_TRUE(held.insert(row.field).second);
    }
    if (row.kind == controlKind::groupBox && row.parent == 1) sections.emplace_back(row.y, row.y + row.height);
  }
  EXPECT_EQ(held.size(), static_cast<size_t>(optionsField::cancel_btn));  // every field but none
  EXPECT_EQ(sections, (std::vector<std::pair<int, int>>{{-2, 42}, {44, 108}, {110, 190}, {192, 262}, {264, 304}}));

  struct range {
    int32_t minimum, maximum;
    std::u16string_view label;
  };
  std::vector<std::pair<optionsField, range>> expected = {
      {optionsField::caretLineHighlight_int, {0, 100, u"Caret Line Highlight"}},
      {optionsField::lineSeparation_int, {1, 20, u"Line Separator"}},
      {optionsField::tabSize_int, {1, 60, u""}},
      {optionsField::numberOfLines_int, {1, 32767, u"Number of Lines"}}};
  for (const auto& [field, r] : expected)
    for (const controlRow& row : optionsLayout)
      if (row.field == field) {
        EXPECT_EQ(row.kind, controlKind::integerControl);
        EXPECT_EQ(row.minimum, r.minimum);
        EXPECT_EQ(row.maximum, r.maximum);
        EXPECT_EQ(row.label, r.label);
      }
  const controlRow& cancel = optionsLayout.back();
  const controlRow& panel = optionsLayout.front();
  EXPECT_EQ(cancel.x + cancel.width, panel.x + panel.width);
  EXPECT_EQ(optionsDialogSettings.right - optionsDialogSettings.left, 288);
  EXPECT_EQ(optionsDialogSettings.bottom - optionsDialogSettings.top, 340);
}

}  // namespace
}  // namespace zrk::ide
