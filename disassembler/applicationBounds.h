// The lowest and highest addresses that application code and data of this
// process may occupy, as the system reports them, captured when the library
// is loaded. The disassembler asks the debugger for names only of
// addresses between them.
#pragma once

#include <cstdint>

namespace zrk::opcodeLens {

struct ApplicationBounds {
  int64_t lowest;
  int64_t highest;
};

// Read once, when the library is loaded.
const ApplicationBounds& applicationBounds();

}  // namespace zrk::opcodeLens
