// The table of named IDE commands: 54 commands of the main menu with the
// stable name by which scripts invoke them ("ide::invoke") and the text
// the command history records for them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zrk::ide::shell::qel {

// The GUI library's menu tag of a command.
using menuTag = uint32_t;

struct functionNameRow {
  menuTag id;
  std::u16string_view name;
  std::u16string_view description;
};

inline constexpr size_t functionNameCount = 54;

// In table order; lookups take the first match.
const std::array<functionNameRow, functionNameCount>& functionNames();

// The row whose name equals name exactly (case, blanks and length count).
std::optional<functionNameRow> tryFindByName(std::u16string_view name);
// The description of the first row with the id, else the id in decimal:
// the text the history records for a command.
std::u16string historyText(menuTag id);

// Runs a command by its name: posts an action that will send the task
// window the command's menu event (no shift, control or alt key) once the
// GUI thread takes its queued work. Fails, posting nothing, when no row
// has exactly that name.
using postMenuEvent = std::function<void(menuTag id)>;
bool tryInvokeMenu(std::u16string_view name, const postMenuEvent& post);

}  // namespace zrk::ide::shell::qel
