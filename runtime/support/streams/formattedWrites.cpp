#include "runtime/support/streams/formattedWrites.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/formatDirective.h"
#include "runtime/support/streams/stringTarget.h"

namespace ZRK::RunTime {
namespace {

constexpr unsigned wrongArgumentCountError = 314;

[[noreturn]] void wrongArgumentCount() {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), wrongArgumentCountError);
}

}  // namespace

void write2Stream(ROutputStreamImpl* stream, bool text, bool quoted, const rEllipsisArguments* arguments) {
  for (uint32_t i = 0, n = ellipsisCount(arguments); i < n; ++i) {
    const typeLibrary* type = ellipsisType(arguments, i);
    const typeDescriptor* d = type->descriptor();
    descriptors::Term value = ellipsisValue(arguments, i);
    if (!text)
      d->methods()->toBinaryStream(d, stream, value, type);
    else if (quoted)
      d->methods()->toTextStream(d, stream, value, type);
    else
      d->methods()->toTextStreamUnquoted(d, stream, value, type);
  }
}

const char16_t* write2String(bool text, bool quoted, const rEllipsisArguments* arguments) {
  RFastStringTarget target;
  write2Stream(target.stream(), text, quoted, arguments);
  return target.text();
}

void format2Stream(ROutputStreamImpl* stream, const char16_t* format, const rEllipsisArguments* arguments) {
  uint32_t used = 0, given = ellipsisCount(arguments);
  const char16_t* p = format;
  for (;;) {
    const char16_t* run = p;
    while (*p != 0 && *p != u'%') ++p;
    putText(stream, {run, static_cast<size_t>(p - run)});
    if (*p == 0) break;
    if (p[1] == u'%') {
      putCharacter(stream, u'%');
      p += 2;
      continue;
    }
    FormatDirective directive = parseDirective(p + 1);
    if (used == given) wrongArgumentCount();
    const typeLibrary* type = ellipsisType(arguments, used);
    descriptors::Term value = ellipsisValue(arguments, used);
    ++used;
    const typeDescriptor* d = type->descriptor();
    if (directive.kind == FormatDirective::plain)
      d->methods()->toTextStreamUnquoted(d, stream, value, type);
    else
      d->methods()->format_toTextStream(d, stream, value, type, &directive);
    p += 1 + directive.length;
  }
  if (used != given) wrongArgumentCount();
}

const char16_t* format2String(const char16_t* format, const rEllipsisArguments* arguments) {
  RFastStringTarget target;
  format2Stream(target.stream(), format, arguments);
  return target.text();
}

}  // namespace ZRK::RunTime
