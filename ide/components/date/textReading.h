// Texts to dates, times and minute counts: the entry points over the date
// parser (dateParser.h), with the default formats of the settings or a
// given format, and a valid period of days (start to end inclusive) for
// dates. Each call makes a parser of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/exception.h"
#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

// With a period: start 0 or end 0 raises exception_illegal_offset (start
// tested first), start after end exception_err_invalidPeriod; both with
// "Arguments" empty.
minutOffset minstrToOffset(std::u16string_view text);
minutOffset minstrToOffset(std::u16string_view text, std::u16string_view format);
minutOffset minstrToOffset(std::u16string_view text, std::u16string_view format, dateOffset start, dateOffset end);

dateOffset datestrToOffset(std::u16string_view text);
dateOffset datestrToOffset(std::u16string_view text, std::u16string_view format);
dateOffset datestrToOffset(std::u16string_view text, std::u16string_view format, dateOffset start, dateOffset end);

// With the format "%HH%MM" the four characters are read directly
// (_stringToTime), without a parser.
timeOffset timestrToOffset(std::u16string_view text);
timeOffset timestrToOffset(std::u16string_view text, std::u16string_view format);
// Always through the parser; the time part under the reading.
timeOffset timestrToOffset(std::u16string_view text, startEnd reading, std::u16string_view format);

// Hours in the first two characters × 60 + minutes in the next two; more
// characters are ignored, values are not range-checked. Fewer than four
// characters raise string_exception::outOfBoundaries; a piece that is no
// integer text raises the run time's conversion error.
int32_t _stringToTime(std::u16string_view text);

// Today's date (the library clock) in the default date format, or in the
// given one.
std::u16string getDate();
std::u16string getDate(std::u16string_view format);

// The date text (default date format) moved by months calendar months,
// written in the default date format.
std::u16string addMonth(std::u16string_view dateText, int32_t months);

// A date text and a time text, both in the default formats, as one minute
// count.
minutOffset minsDateTimeStr(std::u16string_view dateText, std::u16string_view timeText);

// Whether the text reads as a date (default date format, or the given
// one). A failure keeps the library's exception as the last parse error,
// shared by all threads; a success leaves it alone.
bool legalDate(std::u16string_view text);
bool legalDate(std::u16string_view text, std::u16string_view format);

struct ParseError {
  zrk::Exception traceId;    // the exception the conversion raised
  std::u16string description;  // its description
};

// Takes the last parse error: a second call gives nothing.
std::optional<ParseError> dateGetError();

}  // namespace zrk::dt
