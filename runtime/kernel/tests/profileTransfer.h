// The call profiler's transfer as the tests read it: Transfer7's calls, in
// order, as values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/kernel/callProfile.h"

namespace ZRK::Kernel {

struct TransferredLine {
  std::u16string name;
  unsigned count;
  int64_t time;
  bool operator==(const TransferredLine&) const = default;
};

inline std::vector<TransferredLine>& transferCollector() {
  static std::vector<TransferredLine> lines;
  return lines;
}

inline void ZRK_STDCALL collectTransferredLine(const char16_t* name, unsigned count, const int64_t* time) {
  transferCollector().push_back({name, count, *time});
}

// Runs Transfer7 and returns what it reported.
inline std::vector<TransferredLine> transferredLines() {
  transferCollector().clear();
  Transfer7(collectTransferredLine);
  return std::move(transferCollector());
}

}  // namespace ZRK::Kernel
