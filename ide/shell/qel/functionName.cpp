#include "ide/shell/qel/functionName.h"

#include "foundation/format.h"

namespace zrk::ide::shell::qel {

const std::array<functionNameRow, functionNameCount>& functionNames() {
  static const std::array<functionNameRow, functionNameCount> rows = {{
      {0x2A84, u"projectNew", u"Creates new project"},
      {0x2A3F, u"Current file compiling", u"Compile active module"},
      {0x2A40, u"Build", u"Build project"},
      {0x2A41, u"Rebuild", u"Rebuild project"},
      {0x2A46, u"RebuildAll", u"Rebuild All platform"},
      {0x2A4B, u"Start debug", u"Start debug"},
      {0x2A4C, u"Fast forward", u"Fast forward"},
      {0x2A4D, u"Stop debug", u"Stop debug"},
      {0x2A43, u"Start without debugging", u"Run program"},
      {0x2A57, u"Break On Exception", u"Break On Exception"},
      {0x298C, u"Set breakpoint", u"Set breakpoint"},
      {0x298D, u"SetEnable breakpoint", u"Set enable breakpoint"},
      {0x2A51, u"Step over", u"Step over"},
      {0x2A54, u"Run to cursor", u"Run to cursor"},
      {0x2A52, u"Step into", u"Step into"},
      {0x2A53, u"Step out", u"Step out"},
      {0x2AAC, u"Breakpoints", u"Show Breakpoints"},
      {0x2AA5, u"Call stack", u"Show Call stack"},
      {0x2AB0, u"Disassembler", u"Show Disassembler"},
      {0x2AB2, u"Register", u"Show Register"},
      {0x2A5E, u"Find in project", u"Find in project files"},
      {0x29BA, u"Go to declaration", u"Go to declaration"},
      {0x29B6, u"Go to definition", u"Go to definition"},
      {0x2A3C, u"Go Back", u"Go Back"},
      {0x29B7, u"mnu_edit_undo", u"mnu_edit_undo"},
      {0x29B8, u"mnu_edit_redo", u"mnu_edit_redo"},
      {0x29D9, u"mnu_edit_cut", u"mnu_edit_cut"},
      {0x29DB, u"mnu_edit_paste", u"mnu_edit_paste"},
      {0x29CE, u"mnu_edit_delete", u"mnu_edit_delete"},
      {0x2A5B, u"mnu_edit_find", u"mnu_edit_find"},
      {0x2A5F, u"mnu_edit_replace", u"mnu_edit_replace"},
      {0x2A5C, u"mnu_edit_find_previous", u"mnu_edit_find_previous"},
      {0x2A5D, u"mnu_edit_find_next", u"mnu_edit_find_next"},
      {0x2A36, u"mnu_edit_goto_line", u"mnu_edit_goto_line"},
      {0x2A7B, u"id_insert_new_guid", u"id_insert_new_guid"},
      {0x2A7A, u"id_insert_scope", u"id_insert_scope"},
      {0x2A7E, u"id_edins_filename", u"id_edins_filename"},
      {0x2A80, u"id_include_file", u"id_include_file"},
      {0x2A81, u"id_bininclude_file", u"id_bininclude_file"},
      {0x2A7C, u"id_edins_color", u"id_edins_color"},
      {0x2A7F, u"id_edins_directory", u"id_edins_directory"},
      {0x2A33, u"mnu_project_browse", u"mnu_project_browse"},
      {0x2A60, u"id_change_case_set_upper", u"id_change_case_set_upper"},
      {0x2A61, u"id_change_case_set_lower", u"id_change_case_set_lower"},
      {0x2A62, u"id_change_case_toggle", u"id_change_case_toggle"},
      {0x2A5A, u"id_copy_position", u"id_copy_position"},
      {0x2A3D, u"id_locate_in_project_tree", u"id_locate_in_project_tree"},
      {0x2A67, u"mnu_file_open", u"mnu_file_open"},
      {0x2A68, u"mnu_file_close", u"mnu_file_close"},
      {0x2A69, u"mnu_file_save", u"mnu_file_save"},
      {0x2A6A, u"mnu_file_save_as", u"mnu_file_save_as"},
      {0x2A6B, u"mnu_file_print", u"mnu_file_print"},
      {0x2A6D, u"mnu_file_exit", u"mnu_file_exit"},
      {0x2AA2, u"id_window_message_window", u"id_window_message_window"},
  }};
  return rows;
}

std::optional<functionNameRow> tryFindByName(std::u16string_view name) {
  for (const functionNameRow& row : functionNames())
    if (row.name == name) return row;
  return std::nullopt;
}

std::u16string historyText(menuTag id) {
  for (const functionNameRow& row : functionNames())
    if (row.id == id) return std::u16string(row.description);
  return format(u"%u", id);
}

bool tryInvokeMenu(std::u16string_view name, const postMenuEvent& post) {
  std::optional<functionNameRow> row = tryFindByName(name);
  if (!row) return false;
  post(row->id);
  return true;
}

}  // namespace zrk::ide::shell::qel
