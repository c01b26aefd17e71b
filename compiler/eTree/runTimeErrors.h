// The run time's errors that the semantic tree's classes raise: the
// compiler catches them as C++ exceptions in every build.
#pragma once

#include "runtime/support/errorsAsExceptions.h"

namespace zrk::compiler {
namespace runTimeErrors = ZRK::RunTime::asException;
}  // namespace zrk::compiler
