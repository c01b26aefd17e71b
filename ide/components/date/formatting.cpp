#include "ide/components/date/formatting.h"

#include <optional>

#include "foundation/exception.h"
#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/decimalText.h"
#include "ide/components/date/formatCodes.h"
#include "ide/components/date/minutes.h"
#include "ide/components/date/settingsSnapshot.h"

namespace zrk::dt {
namespace {

using namespace checked;

// The fields a minute count is written from; the week-based year only
// when a code asks for it.
struct Fields {
  dateOffset day;
  DateFields date;  // weekday relative to the first day of the week
  TimeFields time;
};

Fields fieldsOf(minutOffset minutes, startEnd reading, int32_t firstDay) {
  DayAndTime split = minsDateTime(reading, minutes);
  return {split.day, rules::dateFields(split.day, firstDay), offsetToTime(split.time)};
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
    return element(names, mod(add(fields_.date.weekday - 2, firstDay_), 7));
  }

  void writeCode(std::u16string& out, FormatCode code) const {
    const DateFields& d = fields_.date;
    const TimeFields& t = fields_.time;
    switch (code) {
      case FormatCode::YL: return appendDecimal(out, d.year, 4);
      case FormatCode::YS: return appendDecimal(out, mod(d.year, 100), 2);
      case FormatCode::Ys: return appendDecimal(out, mod(d.year, 100));
      case FormatCode::YW: return appendDecimal(out, weekYear(), 4);
      case FormatCode::Yw: return appendDecimal(out, mod(weekYear(), 100), 2);
      case FormatCode::MD: return appendDecimal(out, d.month, 2);
      case FormatCode::Md: return appendDecimal(out, d.month);
      case FormatCode::MN: out += element(settings_.monthList, d.month - 1); return;
      case FormatCode::Mn: out += element(settings_.shortMonthList, d.month - 1); return;
      case FormatCode::WD: return appendDecimal(out, d.week, 2);
      case FormatCode::Wd: return appendDecimal(out, d.week);
      case FormatCode::DD: return appendDecimal(out, d.day, 2);
      case FormatCode::Dd: return appendDecimal(out, d.day);
      case FormatCode::DN: out += weekdayName(settings_.dayList); return;
      case FormatCode::Dn: out += weekdayName(settings_.shortDayList); return;
      case FormatCode::Dc: {
        const std::u16string& name = weekdayName(settings_.dayList);
        if (name.empty()) throw outOfBoundaries(1, 0);
        out += name.front();
        return;
      }
      case FormatCode::HH: return appendDecimal(out, t.hour, 2);
      case FormatCode::Hh: return appendDecimal(out, t.hour);
      case FormatCode::hH: return appendDecimal(out, dt_get_H12(t.hour), 2);
      case FormatCode::hh: return appendDecimal(out, dt_get_H12(t.hour));
      case FormatCode::MM: return appendDecimal(out, t.minute, 2);
      case FormatCode::Mm: return appendDecimal(out, t.minute);
      case FormatCode::TT: out += marker(settings_.mark); return;
      case FormatCode::Tt: out += marker(settings_.shortMark); return;
      case FormatCode::DR: return writeRelativePeriod(out);
      case FormatCode::AR: return appendDecimal(out, add(div(sub(minutes_, settings_.relativeFormatDay), 1440), 1));
      case FormatCode::WR: return appendDecimal(out, add(div(sub(minutes_, settings_.relativeFormatWeek), 10080), 1));
    }
  }

  // The year of the fourth day of the day's week.
  int32_t weekYear() const {
    if (!weekYear_) weekYear_ = rules::weekAndYear(fields_.day, firstDay_).year;
    return *weekYear_;
  }

  const std::u16string& marker(const Markers& markers) const {
    return dt_get_AM_PM(fields_.time.hour) == 1 ? markers.beforeNoon : markers.fromNoon;
  }

  // The number of the period that holds the minute count, counted from 1,
  // or the name of that period, the names repeating.
  void writeRelativePeriod(std::u16string& out) const {
    const RelativePeriod& relative = settings_.relativeFormatDate;
    int32_t n = div(sub(minutes_, relative.start), relative.period);
    const nameList& names = settings_.relativeDateList;
    if (names.empty())
      appendDecimal(out, add(n, 1));
    else
      out += names[static_cast<size_t>(mod(n, static_cast<int32_t>(names.size())))];
  }

  const Settings& settings_;
  int32_t firstDay_;
  minutOffset minutes_;
  const Fields& fields_;
  mutable std::optional<int32_t> weekYear_;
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
  appendDecimal(out, value, width);
  return out;
}

int32_t dt_get_H12(int32_t hour) { return hour == 0 ? 12 : mod(sub(hour, 1), 12) + 1; }

int32_t dt_get_AM_PM(int32_t hour) { return hour < 12 ? 1 : 2; }

}  // namespace zrk::dt
