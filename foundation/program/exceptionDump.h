// The text form of an exception, as the runner and the error reports write
// it: the kind, the raise's position, then each extra value on a line of
// its own, in order.
//
//   Exception: exception::internal
//   Raised at: file.cpp(12) in function
//     ErrorDescription: Internal run-time exception occurred
//     Arguments: ...
#pragma once

#include "foundation/exception.h"
#include "foundation/program/outputStream.h"

namespace zrk::program {

void dumpException(outputStream& stream, const Exception& e);

}  // namespace zrk::program
