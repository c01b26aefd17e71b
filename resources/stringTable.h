// String table blocks (the data of string table entries). Block b holds the
// 16 strings with ids 16(b - 1) to 16(b - 1) + 15; each slot is a u16
// character count and that many UTF-16 characters without terminator; an
// unused slot is the single word 0. Ids are 16 bits: an id is its low 16
// bits, and a string is cut at 65,535 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/jui/juiStructures.h"
#include "resources/byteWriter.h"

namespace ZrkResource {

struct StringBlock {
  uint16_t number;
  std::vector<uint8_t> data;  // not padded
};

// The blocks of two parallel lists (strings and ids) in ascending block
// order; fails when the lists are empty, of unequal length, or an id occurs
// twice.
std::optional<std::vector<StringBlock>> stringBlocks(const ZRK_JUI::ListCell* strings, const ZRK_JUI::ListCell* ids);

// The strings of a block with their ids, in slot order; a block cut short
// gives the slots read before the cut.
using BlockStrings = std::vector<std::pair<uint16_t, std::u16string>>;
BlockStrings readStringBlock(uint16_t number, std::span<const uint8_t> data);

}  // namespace ZrkResource
