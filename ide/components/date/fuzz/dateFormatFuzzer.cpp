// Format strings and Windows pictures from arbitrary bytes: the writer and
// the picture conversion give text, or the writer raises one of the
// library's exceptions or the run time's overflow error, never anything
// else and never a crash.
//
// Input: a minute count (4 bytes), a byte whose low bit chooses dtEnd and
// whose next three bits the first day of the week, then UTF-16 units (two
// bytes each) read both as a format and as a picture.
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

bool isLibraryKind(const std::u16string& kind) {
  return kind.starts_with(u"dt::") || kind == u"exception::internal" || kind == u"string_exception::outOfBoundaries";
}

void write(minutOffset minutes, startEnd reading, std::u16string_view format) {
  try {
    std::u16string text = minoffsetToStr(minutes, reading, format);
    if (format.find(u'%') == std::u16string_view::npos && text != format) std::abort();
  } catch (const zrk::Exception& e) {
    if (!isLibraryKind(e.kind())) std::abort();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    if (e.code() != ZRK::RunTime::processorExceptionError) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  int32_t minutes;
  std::memcpy(&minutes, data, 4);
  startEnd reading = data[4] & 1 ? dtEnd : dtStart;
  dateFirstDayOfWeek((data[4] >> 1 & 7) % 7 + 1);
  std::u16string text((size - 5) / 2, u'\0');
  std::memcpy(text.data(), data + 5, text.size() * 2);

  std::u16string format = _winToStr(text);
  write(minutes, reading, text);
  write(minutes, reading, format);
  return 0;
}
