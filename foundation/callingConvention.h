// The calling convention of routines that cross a library boundary as
// Windows stdcall routines. Only the 32-bit build has a choice of
// conventions; the 64-bit one has a single convention and the attribute
// would only draw a warning.
#pragma once

#if defined(__i386__)
#define ZRK_STDCALL __attribute__((stdcall))
#else
#define ZRK_STDCALL
#endif
