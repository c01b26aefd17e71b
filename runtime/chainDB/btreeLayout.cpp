#include "runtime/chainDB/btreeLayout.h"

#include <algorithm>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/texts.h"

namespace chainDB {
namespace {

enum Offset : uint32_t {
  changedAt = 4,
  keySizeAt = 8,
  orderAt = 12,
  duplicatesAt = 16,
  nodeSizeAt = 20,
  rootAt = 24,
  pathAt = 28,
  levelAt = 228,
  keysAt = 240,
  nodesAt = 244,
};

uint32_t layoutKeySize(uint32_t keySize, Layout layout, Kind kind) {
  if (kind != Kind::memory) return keySize;
  uint32_t multiple = layout == Layout::wide ? 2 : 4;
  return (keySize + multiple - 1) / multiple * multiple;
}

}  // namespace

void encodeDescriptor(const BtreeDescriptor& d, std::span<uint8_t> out) {
  std::fill(out.begin(), out.begin() + descriptorBytes, uint8_t{0});
  uint8_t* p = out.data();
  p[changedAt] = d.changed ? 1 : 0;
  putU32(p + keySizeAt, d.keySize);
  putU32(p + orderAt, d.order);
  p[duplicatesAt] = d.duplicates ? 1 : 0;
  putU32(p + nodeSizeAt, d.nodeSize);
  putU32(p + rootAt, d.root);
  for (int i = 0; i < cursorLevels; ++i) {
    putU32(p + pathAt + 8 * i, d.path[i].node);
    putU32(p + pathAt + 8 * i + 4, static_cast<uint32_t>(d.path[i].index));
  }
  putU32(p + levelAt, static_cast<uint32_t>(d.level));
  putU32(p + keysAt, d.keys);
  putU32(p + nodesAt, d.nodes);
}

BtreeDescriptor decodeDescriptor(std::span<const uint8_t> in, Layout layout, Kind kind) {
  const uint8_t* p = in.data();
  BtreeDescriptor d;
  d.keySize = getU32(p + keySizeAt);
  d.order = getU32(p + orderAt);
  d.duplicates = p[duplicatesAt] != 0;
  d.nodeSize = getU32(p + nodeSizeAt);
  d.root = getU32(p + rootAt);
  d.keys = getU32(p + keysAt);
  d.nodes = getU32(p + nodesAt);
  bool shaped = d.keySize >= 2 && d.keySize <= maximalKeyLength + 1 && d.order >= 1 && d.order <= maximalOrder &&
                d.nodeSize == NodeLayout(d.order, d.keySize, layout, kind).nodeBytes();
  if (!shaped) raiseError(chainDB_InvalidRefVal);
  return d;
}

NodeLayout::NodeLayout(uint32_t order, uint32_t keySize, Layout layout, Kind kind)
    : order_(order), keySize_(keySize), layoutKeySize_(layoutKeySize(keySize, layout, kind)), unit_(unitBytes(layout)) {}

std::basic_string<uint8_t> NodeLayout::encodeKey(std::u16string_view key) const {
  std::basic_string<uint8_t> bytes(keyBytes(), 0);
  key = key.substr(0, keySize_ - 1);
  if (unit_ == 1) {
    std::string narrow = narrowBytes(key);
    std::copy(narrow.begin(), narrow.end(), bytes.begin());
  } else {
    for (size_t i = 0; i < key.size(); ++i) putU16(&bytes[2 * i], key[i]);
  }
  return bytes;
}

std::u16string NodeLayout::decodeKey(const uint8_t* key) const {
  std::u16string text;
  for (uint32_t i = 0; i < keySize_; ++i) {
    char16_t c = unit_ == 2 ? getU16(key + 2 * i) : key[i];
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

int NodeLayout::compareKeys(const uint8_t* a, const uint8_t* b) const {
  for (uint32_t i = 0; i < keySize_; ++i) {
    uint32_t x = unit_ == 2 ? getU16(a + 2 * i) : a[i];
    uint32_t y = unit_ == 2 ? getU16(b + 2 * i) : b[i];
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

}  // namespace chainDB
