// The compiler's time profile: named cost centres with their call counts
// and times, written as text ("DIAGNOSTIC:TIME") or appended as
// semicolon-separated lines to the statistics file ("DIAGNOSTIC:CSVTIME").
#pragma once
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "commonTools/textOutput.h"

namespace zrk::compiler {

class TimeProfile {
 public:
  void start() { running_ = true; }
  bool isRunning() const { return running_; }
  // Adds one call of a cost centre that took seconds.
  void record(std::u16string_view centre, double seconds);
  void printAndReset(TextOutput& stream);
  // One line per cost centre: prefix, ";", name, ";", calls and the total,
  // average, shortest and longest time in seconds, ";" before each.
  void printToCsvAndReset(TextOutput& stream, std::u16string_view prefix);

 private:
  struct Centre {
    int calls = 0;
    double total = 0, shortest = 0, longest = 0;
  };
  bool running_ = false;
  std::map<std::u16string, Centre> centres_;
};

}  // namespace zrk::compiler
