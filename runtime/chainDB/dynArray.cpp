#include "runtime/chainDB/dynArray.h"

#include <algorithm>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB_Common {
namespace {

enum HeaderWord { totalSize = 0, capacityWord = 1, countWord = 2, stepWord = 3, elementSizeWord = 4 };

}  // namespace

DYNARRAY::DYNARRAY(uint32_t elementSize, uint32_t capacity, uint32_t step, uint32_t count)
    : image_(headerBytes + size_t{capacity} * elementSize, 0) {
  setHeader(totalSize, byteSize());
  setHeader(capacityWord, capacity);
  setHeader(countWord, count);
  setHeader(stepWord, step);
  setHeader(elementSizeWord, elementSize);
}

DYNARRAY DYNARRAY::fromImage(std::vector<uint8_t> image, uint32_t elementSize) {
  if (image.size() < headerBytes) chainDB::raiseError(chainDB::chainDB_InvalidRefVal);
  DYNARRAY table(std::move(image));
  uint64_t expected = headerBytes + uint64_t{table.capacity()} * elementSize;
  if (table.elementSize() != elementSize || table.header(totalSize) != table.byteSize() ||
      expected != table.byteSize() || table.count() > table.capacity() || table.header(stepWord) == 0 ||
      table.header(stepWord) > largestStep) {
    chainDB::raiseError(chainDB::chainDB_InvalidRefVal);
  }
  return table;
}

uint32_t DYNARRAY::count() const { return header(countWord); }
uint32_t DYNARRAY::capacity() const { return header(capacityWord); }
uint32_t DYNARRAY::elementSize() const { return header(elementSizeWord); }

uint32_t DYNARRAY::header(int w) const { return chainDB::getU32(image_.data() + 4 * w); }
void DYNARRAY::setHeader(int w, uint32_t value) { chainDB::putU32(image_.data() + 4 * w, value); }

void DYNARRAY::checkIndex(uint32_t i) const {
  if (i >= count()) chainDB::raiseError(chainDB::chainDB_InvalidRefVal);
}

uint8_t* DYNARRAY::at(uint32_t i) { return image_.data() + headerBytes + size_t{i} * elementSize(); }

uint32_t DYNARRAY::word(uint32_t i, uint32_t w) const {
  checkIndex(i);
  return chainDB::getU32(image_.data() + headerBytes + size_t{i} * elementSize() + 4 * w);
}

void DYNARRAY::setWord(uint32_t i, uint32_t w, uint32_t value) {
  checkIndex(i);
  chainDB::putU32(at(i) + 4 * w, value);
}

std::span<const uint8_t> DYNARRAY::element(uint32_t i) const {
  checkIndex(i);
  return {image_.data() + headerBytes + size_t{i} * elementSize(), elementSize()};
}

std::span<uint8_t> DYNARRAY::element(uint32_t i) {
  checkIndex(i);
  return {at(i), elementSize()};
}

uint32_t DYNARRAY::append() {
  uint32_t index = count();
  if (index == capacity()) {
    uint32_t grown = capacity() + header(stepWord);
    image_.resize(headerBytes + size_t{grown} * elementSize(), 0);
    setHeader(capacityWord, grown);
    setHeader(totalSize, byteSize());
  }
  setHeader(countWord, index + 1);
  std::fill_n(at(index), elementSize(), uint8_t{0});
  return index;
}

void DYNARRAY::reset(uint32_t capacity, uint32_t count) {
  uint32_t step = header(stepWord), size = elementSize();
  *this = DYNARRAY(size, capacity, step, count);
}

}  // namespace chainDB_Common
