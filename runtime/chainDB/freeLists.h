// The free lists of a file database: 1280 slots, each the position of the
// first free block of a size class.
//
// Stored table: 1280 little-endian words (5120 bytes), allocated once and
// rewritten in place. A free block starts with its size and the position of
// the next free block of its slot (0 = end of the list).
//
// Slot of a block of s bytes: s itself up to 1024, else 1024 + s / 256, at
// most 1279. Blocks above 1024 bytes are rounded up to a multiple of 256
// (not in version-302 files), so a slot above 1024 holds blocks of one size
// only, and a release files a block by the size it was rounded to. Files
// written by the older rule may hold such a block one slot lower (filed by
// the size asked for before rounding): the allocator looks there too, once
// per slot and session while nothing better is free (see blockAllocator).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

namespace chainDB {

struct FreeLists {
  static constexpr uint32_t slotCount = 1280;
  static constexpr uint32_t tableBytes = slotCount * 4;
  static constexpr uint32_t largestExactSlot = 1024;
  static constexpr uint32_t roundingStep = 256;
  // A free block's first words: its size and the next free block.
  static constexpr uint32_t freeBlockHeader = 8;

  std::array<uint32_t, slotCount> heads{};
  // Slots searched for blocks filed by the older rule and found to hold
  // none; our own releases never file a block there, so they stay clean.
  std::bitset<slotCount> olderRuleChecked;

  void load(std::span<const uint8_t> table);
  void store(std::span<uint8_t> table) const;
};

// The slot of a block of size bytes.
uint32_t freeListSlot(uint32_t size);

// The bytes a request of size takes in a file of that version: above 1024
// rounded up to a multiple of 256, except in version 302. Raises 1112 when
// the size cannot be represented.
uint32_t blockBytes(uint32_t size, uint32_t version);

}  // namespace chainDB
