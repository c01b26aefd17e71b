#include "runtime/chainDB/freeLists.h"

#include <algorithm>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/fileHeader.h"

namespace chainDB {

void FreeLists::load(std::span<const uint8_t> table) {
  for (uint32_t i = 0; i < slotCount; ++i) heads[i] = getU32(table.data() + 4 * i);
  olderRuleChecked.reset();
}

void FreeLists::store(std::span<uint8_t> table) const {
  for (uint32_t i = 0; i < slotCount; ++i) putU32(table.data() + 4 * i, heads[i]);
}

uint32_t freeListSlot(uint32_t size) {
  if (size <= FreeLists::largestExactSlot) return size;
  return std::min(FreeLists::largestExactSlot + size / FreeLists::roundingStep, FreeLists::slotCount - 1);
}

uint32_t blockBytes(uint32_t size, uint32_t version) {
  if (size <= FreeLists::largestExactSlot || version == formatVersion::oldest) return size;
  uint64_t rounded = (uint64_t{size} + FreeLists::roundingStep - 1) / FreeLists::roundingStep * FreeLists::roundingStep;
  if (rounded > UINT32_MAX) raiseError(chainDB_WriteWrongNumberBytes);
  return static_cast<uint32_t>(rounded);
}

}  // namespace chainDB
