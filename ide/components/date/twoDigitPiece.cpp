#include "ide/components/date/twoDigitPiece.h"

#include <string>

#include "platform/charClass.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/runStrings.h"

namespace zrk::dt {

int32_t twoDigitPiece(std::u16string_view piece) {
  size_t at = 0, end = piece.size();
  while (at < end && platform::isSpace(piece[at])) ++at;
  while (end > at && platform::isSpace(piece[end - 1])) --end;
  bool negative = at < end && piece[at] == u'-';
  if (at < end && (piece[at] == u'-' || piece[at] == u'+')) ++at;
  int32_t value = 0;
  bool digits = at < end;
  for (; at < end; ++at) {
    char16_t c = piece[at];
    if (c < u'0' || c > u'9') {
      digits = false;
      break;
    }
    value = value * 10 + (c - u'0');
  }
  if (!digits) {
    std::u16string text(piece);
    ZRK::Kernel::RunTimeErrorFromModule(ZRK::RunTime::runModule(), 322, {u"integer", text.c_str()});
  }
  return negative ? -value : value;
}

}  // namespace zrk::dt
