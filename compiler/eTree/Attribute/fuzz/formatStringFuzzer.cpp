// Random format strings against random values: the first byte chooses the
// target's address size, the next byte the number of values (0 to 7) and
// one byte per value its run-time type kind (or none); the rest is the
// format string, two bytes a UTF-16 unit. The scan may report anything
// but must not crash or read outside the text, and every finding must
// name a value that was passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "compiler/eTree/Attribute/formatStringScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::compiler;
  size_t at = 0;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  uint32_t addressSize = next() % 2 == 0 ? 4 : 8;
  size_t count = next() % 8;
  std::vector<formatStrings::formatDescription> values;
  for (size_t i = 0; i < count; ++i) {
    uint8_t kind = next() % (ZRK::RunTime::descriptors::typeKindCount + 1);
    std::optional<formatStrings::typeKind> chosen;
    if (kind != 0) chosen = static_cast<formatStrings::typeKind>(kind);
    values.push_back(formatStrings::_getValidFormatDescr(chosen, addressSize));
  }
  std::u16string text;
  for (; at + 1 < size; at += 2) text.push_back(static_cast<char16_t>(data[at] | (data[at + 1] << 8)));
  bool unpaired = size % 2 != 0;
  for (const formatStrings::finding& found : formatStrings::checkAll(text, values, unpaired))
    if (found.kind != formatStrings::findingKind::mismatchNumberOfArguments && found.valueIndex >= values.size())
      std::abort();
  return 0;
}
