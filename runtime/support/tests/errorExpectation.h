// Test helper: run a call that must raise a numbered run-time error and
// hand back the exception for its code and description.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "runtime/kernel/runTimeError.h"

namespace ZRK::RunTime::testing {

template <typename Call>
std::optional<ZRK::Kernel::RunTimeErrorException> raisedBy(Call&& call) {
  try {
    call();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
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

}  // namespace ZRK::RunTime::testing
