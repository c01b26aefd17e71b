#include "resources/stringTable.h"

#include <algorithm>

#include "platform/jui/byteCursor.h"
#include "platform/jui/juiLists.h"

namespace ZrkResource {

using namespace ZRK_JUI;

namespace {

constexpr unsigned slotsPerBlock = 16;
constexpr size_t longestString = 0xFFFF;

}  // namespace

std::optional<std::vector<StringBlock>> stringBlocks(const ListCell* strings, const ListCell* ids) {
  std::vector<std::pair<uint16_t, std::u16string_view>> entries;
  std::vector<uint16_t> numbers;
  forEachHead(ids, [&](const void* head) { numbers.push_back(static_cast<uint16_t>(integerHead(head))); });
  forEachHead(strings, [&](const void* head) {
    auto* text = static_cast<const char16_t*>(head);
    if (entries.size() < numbers.size()) entries.emplace_back(numbers[entries.size()], text ? text : u"");
  });
  if (entries.empty() || entries.size() != numbers.size() || listLength(strings) != numbers.size())
    return std::nullopt;
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first < b.first; });
  if (std::adjacent_find(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first == b.first; }) !=
      entries.end())
    return std::nullopt;

  std::vector<StringBlock> blocks;
  for (size_t i = 0; i < entries.size();) {
    uint16_t block = static_cast<uint16_t>(entries[i].first / slotsPerBlock);
    ByteWriter out;
    for (unsigned slot = 0; slot < slotsPerBlock; ++slot) {
      uint32_t id = block * slotsPerBlock + slot;
      if (i < entries.size() && entries[i].first == id) {
        std::u16string_view text = entries[i].second.substr(0, longestString);
        out.word(static_cast<uint16_t>(text.size()));
        for (char16_t c : text) out.word(c);
        ++i;
      } else {
        out.word(0);
      }
    }
    auto bytes = out.view();
    blocks.push_back({static_cast<uint16_t>(block + 1), {bytes.begin(), bytes.end()}});
  }
  return blocks;
}

BlockStrings readStringBlock(uint16_t number, std::span<const uint8_t> data) {
  BlockStrings strings;
  ByteCursor in(data);
  for (unsigned slot = 0; slot < slotsPerBlock; ++slot) {
    uint16_t count = in.u16();
    std::u16string text;
    for (uint16_t k = 0; k < count && in.ok(); ++k) text.push_back(in.u16());
    if (!in.ok()) break;
    if (count > 0) strings.emplace_back(static_cast<uint16_t>((number - 1) * slotsPerBlock + slot), std::move(text));
  }
  return strings;
}

}  // namespace ZrkResource
