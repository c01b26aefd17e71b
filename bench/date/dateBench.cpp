// Day numbers to calendar fields and back, beside std::chrono's civil
// calendar doing the same; the debugger's minute-count format; and reading
// date-times back by a format, beside glibc's strptime and timegm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "ide/components/date/dt.h"

namespace {

using namespace zrk::dt;

// Days of 1900 to 2100, walked in order.
constexpr dateOffset firstDay = 693596;  // 1900-01-01
constexpr dateOffset spanDays = 73049;

void DayNumberToFieldsAndBack(benchmark::State& state) {
  dateOffset day = firstDay;
  for (auto _ : state) {
    DateFields fields = offsetToDate(day);
    benchmark::DoNotOptimize(fields);
    benchmark::DoNotOptimize(dateToOffset(fields.year, fields.month, fields.day));
    if (++day == firstDay + spanDays) day = firstDay;
  }
}
BENCHMARK(DayNumberToFieldsAndBack);

// Day 1 is 0001-01-01; sys_days counts from 1970-01-01, day 719163.
constexpr int chronoEpoch = 719163;

// The round trip through the civil calendar: year, month, day and weekday,
// and with withIsoWeek also the ISO week number (the week of the Thursday
// of the week), which makes the fields offsetToDate gives.
template <bool withIsoWeek>
void ChronoCivilToFieldsAndBack(benchmark::State& state) {
  using namespace std::chrono;
  dateOffset day = firstDay;
  for (auto _ : state) {
    sys_days date{days{day - chronoEpoch}};
    year_month_day fields{date};
    weekday wd{date};
    if constexpr (withIsoWeek) {
      sys_days thursday = date + (days{3} - (wd - Monday));
      year isoYear = year_month_day{thursday}.year();
      benchmark::DoNotOptimize((thursday - sys_days{isoYear / January / 1}).count() / 7 + 1);
    }
    benchmark::DoNotOptimize(fields);
    benchmark::DoNotOptimize(wd);
    benchmark::DoNotOptimize(sys_days{fields}.time_since_epoch().count() + chronoEpoch);
    if (++day == firstDay + spanDays) day = firstDay;
  }
}
BENCHMARK(ChronoCivilToFieldsAndBack<false>);
BENCHMARK(ChronoCivilToFieldsAndBack<true>);

void FormatMinuteCount(benchmark::State& state) {
  minutOffset minutes = firstDay * 1440;
  for (auto _ : state) {
    benchmark::DoNotOptimize(minoffsetToStr(minutes, u"%YL-%MD-%DD %HH:%MM"));
    minutes += 997;
  }
}
BENCHMARK(FormatMinuteCount);

// The same date-times as texts "%DD.%MD.%YL %HH:%MM", written once.
struct DateTimeTexts {
  std::vector<std::u16string> wide;
  std::vector<std::string> narrow;

  DateTimeTexts() {
    for (minutOffset minutes = firstDay * 1440; wide.size() < 4096; minutes += 7919 * 13) {
      std::u16string text = minoffsetToStr(minutes, u"%DD.%MD.%YL %HH:%MM");
      narrow.emplace_back(text.begin(), text.end());
      wide.push_back(std::move(text));
    }
  }
};

const DateTimeTexts& dateTimeTexts() {
  static const DateTimeTexts texts;
  return texts;
}

// The whole entry point: a parser per text, the completion and the minute
// count.
void ReadDateTimeByFormat(benchmark::State& state) {
  const auto& texts = dateTimeTexts().wide;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(minstrToOffset(texts[i], u"%DD.%MD.%YL %HH:%MM"));
    i = (i + 1) % texts.size();
  }
}
BENCHMARK(ReadDateTimeByFormat);

void GlibcStrptimeAndTimegm(benchmark::State& state) {
  const auto& texts = dateTimeTexts().narrow;
  size_t i = 0;
  for (auto _ : state) {
    std::tm fields{};
    benchmark::DoNotOptimize(strptime(texts[i].c_str(), "%d.%m.%Y %H:%M", &fields));
    benchmark::DoNotOptimize(timegm(&fields));
    i = (i + 1) % texts.size();
  }
}
BENCHMARK(GlibcStrptimeAndTimegm);

}  // namespace

BENCHMARK_MAIN();
