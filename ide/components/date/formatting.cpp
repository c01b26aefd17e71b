#include "ide/components/date/formatting.h"

#include "foundation/exception.h"
#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateExceptions.h"
#include "ide/components/date/formatCodes.h"
#include "ide/components/date/minutes.h"
#include "ide/components/date/settingsSnapshot.h"

namespace zrk::dt {
namespace {

using namespace checked;

// The fields a minute count is written from.
struct Fields {
  int32_t year;
  int32_t weekYear;
  int32_t month;
  int32_t week;
  int32_t day;
  int32_t weekday;  // relative to the first day of the week
  int32_t hour;
  int32_t minute;
};

Fields fieldsOf(minutOffset minutes, startEnd reading, int32_t firstDay) {
  DayAndTime split = minsDateTime(reading, minutes);
  DateFields date = rules::dateFields(split.day, firstDay);
  TimeFields time = offsetToTime(split.time);
  return {date.year,  rules::weekAndYear(split.day, firstDay).year, date.month, date.week, date.day, date.weekday,
          time.hour, time.minute};
}

void appendNumber(std::u16string& out, int32_t value, int32_t width) {
  std::u16string digits = decimal(value);
  size_t sign = value < 0 ? 1 : 0;
  if (sign) out += u'-';
  if (width > 0 && digits.size() < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - digits.size(), u'0');
  out.append(digits, sign, std::u16string::npos);
}

const std::u16string& element(const nameList& names, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) >= names.size()) throw internalException(u"N = " + decimal(n));
  return names[static_cast<size_t>(n)];
}

// Writes the codes of one format for one minute count.
class Writer {
 public:
  Writer(const Settings& settings, int32_t firstDay, minutOffset minutes, const Fields& fields)
      : settings_(settings), firstDay_(firstDay), minutes_(minutes), fields_(fields) {}

  std::u16string write(std::u16string_view format) const {
    std::u16string out;
    out.reserve(format.size() + 16);
    size_t at = 0;
    for (;;) {
      size_t percent = format.find(u'%', at);
      if (percent == std::u16string_view::npos) {
        out.append(format.substr(at));
        return out;
      }
      out.append(format.substr(at, percent - at));
      std::optional<FormatCode> code;
      if (format.size() - percent >= 3) code = findFormatCode(format.substr(percent + 1, 2));
      if (code) {
        writeCode(out, *code);
        at = percent + 3;
      } else {
        out += u'%';
        at = percent + 1;
      }
    }
  }

 private:
  const std::u16string& weekdayName(const nameList& names) const {
    // The lists begin with Monday: this is the day's own weekday.
    return element(names, mod(add(fields_.weekday - 2, firstDay_), 7));
  }

  void writeCode(std::u16string& out, FormatCode code) const {
    const Fields& f = fields_;
    switch (code) {
      case FormatCode::YL: return appendNumber(out, f.year, 4);
      case FormatCode::YS: return appendNumber(out, mod(f.year, 100), 2);
      case FormatCode::Ys: return appendNumber(out, mod(f.year, 100), 0);
      case FormatCode::YW: return appendNumber(out, f.weekYear, 4);
      case FormatCode::Yw: return appendNumber(out, mod(f.weekYear, 100), 2);
      case FormatCode::MD: return appendNumber(out, f.month, 2);
      case FormatCode::Md: return appendNumber(out, f.month, 0);
      case FormatCode::MN: out += element(settings_.monthList, f.month - 1); return;
      case FormatCode::Mn: out += element(settings_.shortMonthList, f.month - 1); return;
      case FormatCode::WD: return appendNumber(out, f.week, 2);
      case FormatCode::Wd: return appendNumber(out, f.week, 0);
      case FormatCode::DD: return appendNumber(out, f.day, 2);
      case FormatCode::Dd: return appendNumber(out, f.day, 0);
      case FormatCode::DN: out += weekdayName(settings_.dayList); return;
      case FormatCode::Dn: out += weekdayName(settings_.shortDayList); return;
      case FormatCode::Dc: {
        const std::u16string& name = weekdayName(settings_.dayList);
        if (name.empty()) throw outOfBoundaries(1, 0);
        out += name.front();
        return;
      }
      case FormatCode::HH: return appendNumber(out, f.hour, 2);
      case FormatCode::Hh: return appendNumber(out, f.hour, 0);
      case FormatCode::hH: return appendNumber(out, dt_get_H12(f.hour), 2);
      case FormatCode::hh: return appendNumber(out, dt_get_H12(f.hour), 0);
      case FormatCode::MM: return appendNumber(out, f.minute, 2);
      case FormatCode::Mm: return appendNumber(out, f.minute, 0);
      case FormatCode::TT: out += marker(settings_.mark); return;
      case FormatCode::Tt: out += marker(settings_.shortMark); return;
      case FormatCode::DR: return writeRelativePeriod(out);
      case FormatCode::AR:
        return appendNumber(out, add(div(sub(minutes_, settings_.relativeFormatDay), 1440), 1), 0);
      case FormatCode::WR:
        return appendNumber(out, add(div(sub(minutes_, settings_.relativeFormatWeek), 10080), 1), 0);
    }
  }

  const std::u16string& marker(const Markers& markers) const {
    return dt_get_AM_PM(fields_.hour) == 1 ? markers.beforeNoon : markers.fromNoon;
  }

  // The number of the period that holds the minute count, counted from 1,
  // or the name of that period, the names repeating.
  void writeRelativePeriod(std::u16string& out) const {
    const RelativePeriod& relative = settings_.relativeFormatDate;
    int32_t n = div(sub(minutes_, relative.start), relative.period);
    const nameList& names = settings_.relativeDateList;
    if (names.empty())
      appendNumber(out, add(n, 1), 0);
    else
      out += names[static_cast<size_t>(mod(n, static_cast<int32_t>(names.size())))];
  }

  const Settings& settings_;
  int32_t firstDay_;
  minutOffset minutes_;
  const Fields& fields_;
};

std::u16string write(const Settings& settings, minutOffset minutes, startEnd reading, std::u16string_view format) {
  int32_t firstDay = rules::firstDayOfWeek();
  Fields fields = fieldsOf(minutes, reading, firstDay);
  return Writer(settings, firstDay, minutes, fields).write(format);
}

}  // namespace

std::u16string _dt_make_timestr(minutOffset minutes, startEnd reading, std::u16string_view format) {
  return write(*currentSettings(), minutes, reading, format);
}

std::u16string minoffsetToStr(minutOffset minutes) {
  auto settings = currentSettings();
  return write(*settings, minutes, dtStart, settings->defaultDateTimeFormat);
}

std::u16string minoffsetToStr(minutOffset minutes, std::u16string_view format) {
  return _dt_make_timestr(minutes, dtStart, format);
}

std::u16string minoffsetToStr(minutOffset minutes, startEnd reading, std::u16string_view format) {
  return _dt_make_timestr(minutes, reading, format);
}

std::u16string dateoffsetToStr(dateOffset day) {
  auto settings = currentSettings();
  return write(*settings, mul(day, 1440), dtStart, settings->defaultDateFormat);
}

std::u16string dateoffsetToStr(dateOffset day, std::u16string_view format) {
  return _dt_make_timestr(mul(day, 1440), dtStart, format);
}

std::u16string timeoffsetToStr(timeOffset time) {
  auto settings = currentSettings();
  return write(*settings, add(1440, time), dtStart, settings->defaultTimeFormat);
}

std::u16string timeoffsetToStr(timeOffset time, std::u16string_view format) {
  return _dt_make_timestr(add(1440, time), dtStart, format);
}

std::u16string timeoffsetToStr(timeOffset time, startEnd reading, std::u16string_view format) {
  return _dt_make_timestr(add(1440000, time), reading, format);
}

std::pair<std::u16string, std::u16string> minsDateTimeStr(minutOffset minutes) {
  auto settings = currentSettings();
  DayAndTime split = minsDateTime(minutes);
  return {write(*settings, mul(split.day, 1440), dtStart, settings->defaultDateFormat),
          write(*settings, add(1440, split.time), dtStart, settings->defaultTimeFormat)};
}

std::u16string dt_int_to_str(int32_t value, int32_t width) {
  std::u16string out;
  appendNumber(out, value, width);
  return out;
}

int32_t dt_get_H12(int32_t hour) { return hour == 0 ? 12 : mod(sub(hour, 1), 12) + 1; }

int32_t dt_get_AM_PM(int32_t hour) { return hour < 12 ? 1 : 2; }

}  // namespace zrk::dt
