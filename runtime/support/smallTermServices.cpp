#include "runtime/support/smallTermServices.h"

#include <cstring>
#include <limits>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

constexpr unsigned inlineOverrunError = 330;
constexpr unsigned heapExhaustedError = 206;

// The length in characters of a zero-terminated string of charSize bytes.
size_t lengthOf(const void* string, uint32_t charSize) {
  if (charSize == 2) return std::char_traits<char16_t>::length(static_cast<const char16_t*>(string));
  return std::strlen(static_cast<const char*>(string));
}

// Compares in 64 bits: length + 1 cannot wrap.
bool fits(size_t length, uint32_t capacity) { return uint64_t{length} < capacity; }

void raiseOverrun(size_t length, uint32_t capacity) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), inlineOverrunError, {static_cast<uint32_t>(length + 1), capacity});
}

}  // namespace

bool stringOverrunCheckEx(const void* string, uint32_t capacity, uint32_t charSize, bool raise) {
  size_t length = lengthOf(string, charSize);
  if (fits(length, capacity)) return true;
  if (raise) raiseOverrun(length, capacity);
  return false;
}

void copyString2inline(void* destination, const void* string, uint32_t capacity, uint32_t charSize) {
  size_t length = lengthOf(string, charSize);
  if (!fits(length, capacity)) raiseOverrun(length, capacity);
  size_t unit = charSize == 2 ? 2 : 1;
  auto* out = static_cast<uint8_t*>(destination);
  std::memcpy(out, string, (length + 1) * unit);
  std::memset(out + (length + 1) * unit, 0, (capacity - length - 1) * unit);
}

void setMemory8(void* address, uint8_t value) { std::memcpy(address, &value, sizeof value); }
void setMemory16(void* address, uint16_t value) { std::memcpy(address, &value, sizeof value); }
void setMemory32(void* address, uint32_t value) { std::memcpy(address, &value, sizeof value); }
void setMemory64(void* address, double value) { std::memcpy(address, &value, sizeof value); }

double getReal10_Zarnik(const void* address) {
  static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 extended format");
  long double value = 0;
  std::memcpy(&value, address, 10);
  return static_cast<double>(value);
}

uint32_t sizeOfTerm(const typeLibrary* type, void* term) {
  return type->descriptor()->sizeOfTerm(type, reinterpret_cast<descriptors::Term>(term));
}

uint32_t sizeOfDomain(const typeLibrary* type) { return type->descriptor()->sizeOfDomain(type); }

ZRK::Kernel::ListCell* AllocListElementByTypeP(const typeLibrary* elementType) {
  if (elementType->descriptor()->isPointerValue()) return ZRK::Kernel::MEM_alloc_listElementWithContextP();
  ZRK::Kernel::ListCell* cell = ZRK::Kernel::MEM_alloc_listElementWCAP();
  if (cell == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {sizeof *cell, sizeof *cell});
  return cell;
}

}  // namespace ZRK::RunTime
