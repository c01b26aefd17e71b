#include "ide/components/date/textReading.h"

#include <mutex>
#include <string>

#include "ide/components/date/calendar.h"
#include "ide/components/date/currentTime.h"
#include "ide/components/date/dateExceptions.h"
#include "ide/components/date/dateParser.h"
#include "ide/components/date/formatting.h"
#include "ide/components/date/minutes.h"
#include "ide/components/date/settings.h"
#include "ide/components/date/settingsSnapshot.h"
#include "ide/components/date/twoDigitPiece.h"

namespace zrk::dt {
namespace {

std::u16string copy(std::u16string_view text) { return std::u16string(text); }

// The last parse error of legalDate: one for the process, as the static
// class keeps it, and so guarded.
struct ParseErrorStore {
  std::mutex guard;
  std::optional<zrk::Exception> dt_parse_error;
};

ParseErrorStore& parseErrors() {
  static ParseErrorStore store;
  return store;
}

void legalDateHandle(const zrk::Exception& traceId) {
  ParseErrorStore& store = parseErrors();
  std::lock_guard lock(store.guard);
  store.dt_parse_error = traceId;
}

}  // namespace

minutOffset minstrToOffset(std::u16string_view text) {
  return minstrToOffset(text, currentSettings()->defaultDateTimeFormat);
}

minutOffset minstrToOffset(std::u16string_view text, std::u16string_view format) {
  return dateParser(copy(format), copy(text), std::nullopt, std::nullopt)._getMinutOffset();
}

minutOffset minstrToOffset(std::u16string_view text, std::u16string_view format, dateOffset start, dateOffset end) {
  if (start == 0 || end == 0) raiseWithoutArguments(exception_illegal_offset);
  if (start > end) raiseWithoutArguments(exception_err_invalidPeriod);
  return dateParser(copy(format), copy(text), start, end)._getMinutOffset();
}

dateOffset datestrToOffset(std::u16string_view text) {
  return datestrToOffset(text, currentSettings()->defaultDateFormat);
}

dateOffset datestrToOffset(std::u16string_view text, std::u16string_view format) {
  return minsDateTime(minstrToOffset(text, format)).day;
}

dateOffset datestrToOffset(std::u16string_view text, std::u16string_view format, dateOffset start, dateOffset end) {
  return minsDateTime(minstrToOffset(text, format, start, end)).day;
}

timeOffset timestrToOffset(std::u16string_view text) {
  return timestrToOffset(text, currentSettings()->defaultTimeFormat);
}

timeOffset timestrToOffset(std::u16string_view text, std::u16string_view format) {
  if (format == u"%HH%MM") return _stringToTime(text);
  return minsDateTime(minstrToOffset(text, format)).time;
}

timeOffset timestrToOffset(std::u16string_view text, startEnd reading, std::u16string_view format) {
  return minsDateTime(reading, minstrToOffset(text, format)).time;
}

int32_t _stringToTime(std::u16string_view text) {
  if (text.size() < 4) throw zrk::outOfBoundaries(4, text.size());
  return twoDigitPiece(text.substr(0, 2)) * 60 + twoDigitPiece(text.substr(2, 2));
}

std::u16string getDate() { return dateoffsetToStr(getDateOffsetNow()); }

std::u16string getDate(std::u16string_view format) { return dateoffsetToStr(getDateOffsetNow(), format); }

std::u16string addMonth(std::u16string_view dateText, int32_t months) {
  return dateoffsetToStr(_addMonthToDate(datestrToOffset(dateText), months));
}

minutOffset minsDateTimeStr(std::u16string_view dateText, std::u16string_view timeText) {
  return minsDateTime(datestrToOffset(dateText), timestrToOffset(timeText));
}

bool legalDate(std::u16string_view text) { return legalDate(text, currentSettings()->defaultDateFormat); }

bool legalDate(std::u16string_view text, std::u16string_view format) {
  try {
    datestrToOffset(text, format);
    return true;
  } catch (const zrk::Exception& e) {
    legalDateHandle(e);
    return false;
  }
}

std::optional<ParseError> dateGetError() {
  ParseErrorStore& store = parseErrors();
  std::optional<zrk::Exception> traceId;
  {
    std::lock_guard lock(store.guard);
    traceId.swap(store.dt_parse_error);
  }
  if (!traceId) return std::nullopt;
  auto description = traceId->extra(extraName::errorDescription);
  if (!description) return std::nullopt;
  std::u16string text(*description);
  return ParseError{std::move(*traceId), std::move(text)};
}

}  // namespace zrk::dt
