// What the image writer and reader agree on: how each kind stands in a
// block, the argument positions and the block lengths.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::image {

enum class ArgumentForm {
  inPlace,     // characters, numbers, addresses at their own width
  ownBlock,    // an offset to a block of its own
  packedWord,  // a packed constant in place, or an offset
  none,        // no image form (339)
};
ArgumentForm argumentForm(const typeDescriptor* descriptor);

// The bytes an argument takes in its place: the numeric size, 2 for
// characters, a word for addresses, 4 for offsets and packed words.
uint32_t placeSize(const typeDescriptor* descriptor);

// Argument positions: from the current end c, the position of an argument
// of size b.
inline uint32_t argumentPosition(uint32_t c, uint32_t b) {
  if (b + c % 4 < 5) return b + c % 2 > 2 ? c + c % 2 : c;
  return (c + 3) & ~3u;
}

// Compound, fact and packed blocks start with a functor word.
bool hasFunctorWord(const typeDescriptor* domain);

// The bytes a block of the functor reserves: the functor word and 4 per
// argument, or its size above 4, rounded up to 4.
uint32_t functorBlockLength(const functorDescriptor* functor, const typeLibrary* domain);

inline uint32_t alignedTo4(uint32_t position) { return (position + 3) & ~3u; }

}  // namespace ZRK::RunTime::image
