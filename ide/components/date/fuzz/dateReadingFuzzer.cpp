// Readings of arbitrary (format, text, period) triples: the parser gives a
// minute count or raises one of the library's exceptions or the run time's
// overflow and range errors, never anything else, never a crash or a hang.
//
// Input: a flag byte (low bit: with a period), the period's start and end
// as signed 16-bit offsets in units of four days from the pinned today (so
// within about 360 years of it), then UTF-16 units (two bytes each): the
// format up to the first U+0000, the text after it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/exception.h"
#include "ide/components/date/dt.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/processorException.h"

namespace {

using namespace zrk::dt;

constexpr minutOffset pinnedNow = 738950 * 1440 + 9 * 60 + 7;  // 5 March 2024, 09:07

int16_t offsetAt(const uint8_t* data) {
  int16_t value;
  std::memcpy(&value, data, 2);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  clock([] { return pinnedNow; });
  bool withPeriod = data[0] & 1;
  dateOffset start = pinnedNow / 1440 + 4 * offsetAt(data + 1);
  dateOffset end = pinnedNow / 1440 + 4 * offsetAt(data + 3);
  std::u16string units((size - 5) / 2, u'\0');
  std::memcpy(units.data(), data + 5, units.size() * 2);
  size_t split = units.find(u'\0');
  std::u16string_view format(units), text;
  if (split != std::u16string::npos) {
    format = std::u16string_view(units).substr(0, split);
    text = std::u16string_view(units).substr(split + 1);
  }
  try {
    if (withPeriod)
      minstrToOffset(text, format, start, end);
    else
      minstrToOffset(text, format);
  } catch (const zrk::Exception& e) {
    if (!e.kind().starts_with(u"dt::")) std::abort();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    if (e.code() != ZRK::RunTime::processorExceptionError && e.code() != 302) std::abort();
  }
  return 0;
}
