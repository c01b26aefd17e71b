// The try forms of the readers: a read whose every raised error becomes a
// failure.
#pragma once

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {

// read() (a callable answering bool) run so that any error it raises
// answers false instead. In the x86 build the read runs under a trap
// record, and the frames a raise leaves run no destructors: read must hold
// no C++ resource.
template <typename Read>
bool withoutRaising(Read read) {
#if defined(ZRK_X86)
  struct Call {
    Read* read;
    bool result;
  } call{&read, false};
  ZRK::Kernel::trapInfo_interface* raised = ZRK::Kernel::zrkKernel_runTrapped(
      [](const void* p) {
        auto* c = static_cast<Call*>(const_cast<void*>(p));
        c->result = (*c->read)();
      },
      &call);
  return raised == nullptr && call.result;
#else
  try {
    return read();
  } catch (...) {
    return false;
  }
#endif
}

}  // namespace ZRK::RunTime
