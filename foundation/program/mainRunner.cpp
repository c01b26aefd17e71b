#include "foundation/program/mainRunner.h"

#include "foundation/exceptions/continuation.h"
#include "foundation/program/exceptionDump.h"

namespace zrk::program {
namespace {

int report(outputStream& errors, const Exception& e) {
  try {
    dumpException(errors, e);
    errors.flush();
  } catch (...) {
    // The error stream itself failed: nothing is left to tell it to.
  }
  return exitError;
}

}  // namespace

int runMain(const std::function<void()>& main, outputStream& errors) {
  try {
    main();
    return exitSuccess;
  } catch (const Exception& e) {
    return report(errors, e);
  } catch (const std::exception& other) {
    return report(errors, internalOf(other));
  }
}

}  // namespace zrk::program
