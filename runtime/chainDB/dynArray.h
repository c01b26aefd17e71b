// DYNARRAY: a growable table of fixed-size elements, held and stored as one
// byte image.
//
// Image: total byte size, capacity (elements), count (elements used),
// growth step (elements), element size, then capacity elements; the total
// size is 20 + capacity * element size. Appending beyond the capacity grows
// it by the step. The chain table (8-byte elements), the B+tree table
// (16-byte elements) and the reference directory (4-byte elements) are
// DYNARRAYs; a save writes the image as it is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace chainDB_Common {

class DYNARRAY {
 public:
  static constexpr uint32_t headerBytes = 20;
  // Growth steps of stored tables are small (2, 64, 1); one beyond this
  // would make a growth allocate gigabytes: it is damage.
  static constexpr uint32_t largestStep = 65536;

  DYNARRAY() : DYNARRAY(4, 0, 1, 0) {}
  DYNARRAY(uint32_t elementSize, uint32_t capacity, uint32_t step, uint32_t count);

  // Takes a stored image. Raises 1319 when its words contradict each other
  // or the element size the table must have, or its step is 0 or above the
  // largest.
  static DYNARRAY fromImage(std::vector<uint8_t> image, uint32_t elementSize);

  uint32_t count() const;
  uint32_t capacity() const;
  uint32_t elementSize() const;

  // Word w of element i; raises 1319 when i is not below the count (an index
  // that came from a file).
  uint32_t word(uint32_t i, uint32_t w = 0) const;
  void setWord(uint32_t i, uint32_t w, uint32_t value);
  // The element's bytes (i below the count, else 1319).
  std::span<const uint8_t> element(uint32_t i) const;
  std::span<uint8_t> element(uint32_t i);

  // Appends a zeroed element; answers its index.
  uint32_t append();
  // Empties the table to count elements (zeroed) in a new capacity.
  void reset(uint32_t capacity, uint32_t count);

  std::span<const uint8_t> image() const { return image_; }
  uint32_t byteSize() const { return static_cast<uint32_t>(image_.size()); }

 private:
  explicit DYNARRAY(std::vector<uint8_t> image) : image_(std::move(image)) {}
  uint32_t header(int w) const;
  void setHeader(int w, uint32_t value);
  uint8_t* at(uint32_t i);
  void checkIndex(uint32_t i) const;

  std::vector<uint8_t> image_;
};

}  // namespace chainDB_Common
