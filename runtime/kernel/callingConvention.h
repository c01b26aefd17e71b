// The calling conventions of routines that compiled code calls back: in the
// 32-bit build the callee removes the arguments (stdcall); elsewhere there is
// one convention and the mark is empty.
#pragma once

#if defined(ZRK_X86)
#define ZRK_STDCALL __attribute__((stdcall))
#else
#define ZRK_STDCALL
#endif
