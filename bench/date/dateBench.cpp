// Day numbers to calendar fields and back, beside std::chrono's civil
// calendar doing the same; and the debugger's minute-count format.
#include <benchmark/benchmark.h>

#include <chrono>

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

}  // namespace

BENCHMARK_MAIN();
