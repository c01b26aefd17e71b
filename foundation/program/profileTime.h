// The time profiler: named cost centres, each with the number of its
// measurements, its accumulated net time (without the time of measurements
// started and stopped inside it) and its total time. start_pr and stop_pr
// bracket one measurement; measurements nest.
//
// Lines: the header "Cost\tCallsN\tAccTime\tTotalTime", then one line per
// cost centre in the order of their first start: the name, the number of
// calls, the net and the total time in whole milliseconds (truncated),
// separated by tabs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/program/outputStream.h"

namespace zrk::program {

class profileTime {
 public:
  using costName = std::u16string;
  // Seconds of a monotonic clock; tests pass their own.
  using clock = std::function<double()>;
  static double steadySeconds();

  explicit profileTime(clock now = steadySeconds) : now_(std::move(now)) {}

  // Forgets every cost centre and every open measurement.
  void init();
  void start_pr(std::u16string_view name);
  // Ends the innermost open measurement of name, and the measurements
  // started inside it that are still open (they count up to this moment).
  // A name without an open measurement is ignored.
  void stop_pr(std::u16string_view name);

  // The header and the lines of the cost centres whose names begin with
  // prefix (all of them for the empty prefix).
  std::vector<std::u16string> getLines(std::u16string_view prefix = {}) const;
  // Writes the header and every line, each ended by a new line, then init.
  void printAndReset(outputStream& stream);

 private:
  struct centre {
    costName name;
    uint64_t calls = 0;
    double net = 0, total = 0;
  };
  struct open {
    size_t centre;
    double started;
    double inner = 0;  // time of the measurements nested in it
  };
  size_t centreOf(std::u16string_view name);

  clock now_;
  std::vector<centre> centres_;
  std::vector<open> open_;
};

}  // namespace zrk::program
