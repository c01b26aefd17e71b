// The linker's numbered message catalogue and its usage text.
//
// Every diagnostic of the linker is one entry of this table, printed through
// the shared formatter: "%s" and "%S" take a text argument of either width,
// "%lX", "%08lX" and the like take integers. Number 2528 has two texts: the
// first names the other module, the second (variant 2) is raised when the
// symbol is defined twice within one file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zrk::link {

struct CatalogueEntry {
  uint16_t number;
  uint8_t variant;  // 1, or 2 for the second text of a number
  std::u16string_view text;
};

// A message as a call site names it: its number and, for 2528, which text.
struct MessageKey {
  MessageKey(int number, int variant = 1) : number(number), variant(variant) {}
  int number;
  int variant;
};

// The catalogue in its stored order: 2501 to 2564, the second 2528, 2565.
extern const std::array<CatalogueEntry, 66> messageCatalogue;

// The text of a message, or nullopt for a number outside the catalogue.
std::optional<std::u16string_view> messageText(MessageKey key);

// The 22 lines that follow the banner in the usage text, without line ends.
extern const std::array<std::u16string_view, 22> usageLines;

}  // namespace zrk::link
