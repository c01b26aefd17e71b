#include "resources/acceleratorTable.h"

#include <array>
#include <vector>

#include "platform/jui/juiLists.h"

namespace ZrkResource {

using namespace ZRK_JUI;

namespace {

struct NamedKey {
  int32_t guiKey;
  uint16_t virtualKey;
};

constexpr std::array<NamedKey, 13> namedKeys{{
    {301, 0x26},  // up
    {302, 0x28},  // down
    {303, 0x27},  // right
    {304, 0x25},  // left
    {305, 0x21},  // page up
    {306, 0x22},  // page down
    {309, 0x24},  // home
    {310, 0x23},  // end
    {312, 0x2D},  // insert
    {315, 0x08},  // backspace
    {316, 0x2F},  // help
    {317, 0x0C},  // clear
    {318, 0x2E},  // delete
}};

constexpr int32_t firstCharacter = 0x10000;

std::vector<int32_t> integers(const ListCell* list) {
  std::vector<int32_t> values;
  forEachHead(list, [&](const void* head) { values.push_back(static_cast<int32_t>(integerHead(head))); });
  return values;
}

}  // namespace

uint16_t virtualKey(int32_t guiKey) {
  if (guiKey >= firstCharacter) return static_cast<uint16_t>(guiKey - firstCharacter);
  for (const NamedKey& key : namedKeys)
    if (key.guiKey == guiKey) return key.virtualKey;
  return static_cast<uint16_t>(guiKey);
}

bool writeAcceleratorTable(ByteWriter& out, const ListCell* modifiers, const ListCell* keys,
                           const ListCell* commands) {
  std::vector<int32_t> mods = integers(modifiers), codes = integers(keys), ids = integers(commands);
  if (codes.empty() || mods.size() != codes.size() || ids.size() != codes.size()) return false;
  for (size_t i = 0; i < codes.size(); ++i) {
    uint16_t flags = 0x01;
    if (mods[i] & 1) flags |= 0x04;
    if (mods[i] & 2) flags |= 0x08;
    if (mods[i] & 4) flags |= 0x10;
    if (i + 1 == codes.size()) flags |= 0x80;
    out.word(flags);
    out.word(virtualKey(codes[i]));
    out.word(static_cast<uint16_t>(ids[i]));
    out.word(0);
  }
  return true;
}

}  // namespace ZrkResource
