// The program's standard output stream, held by the program's context (one
// per run, passed down) rather than by the process: it may be set to any
// stream (the Messages window's, for one), asked for, and set back.
// The stream is not owned: whoever sets it keeps it alive while it is set.
#pragma once

#include "foundation/program/outputStream.h"

namespace zrk::program {

class standardIO {
 public:
  void setOutputStream(outputStream* stream) { output_ = stream; }
  // The stream set, or nullptr when none is.
  outputStream* tryGetOutputStream() const { return output_; }
  // The stream set, or the null stream when none is.
  outputStream& outputOrNull() { return output_ ? *output_ : null_; }

 private:
  outputStream* output_ = nullptr;
  nullOutputStream null_;
};

}  // namespace zrk::program
