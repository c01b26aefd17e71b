// Test helper: run a call that must raise a numbered run-time error and
// hand back what was raised, as a RunTimeErrorException in both builds. The
// x86 build's raise leaves the call's C++ frames without destructors, as it
// leaves compiled code's.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "runtime/kernel/raisingAsException.h"
#include "runtime/kernel/runTimeError.h"

namespace ZRK::Kernel::testing {

template <typename Call>
std::optional<RunTimeErrorException> raisedBy(Call&& call) {
  try {
    raisingAsException([&] { call(); });
  } catch (const RunTimeErrorException& e) {
    return e;
  }
  return std::nullopt;
}

// The code of the error the call raised, or 0 when it returned.
template <typename Call>
unsigned raisedCode(Call&& call) {
  auto e = raisedBy(call);
  return e ? e->code() : 0;
}

}  // namespace ZRK::Kernel::testing
