/* The few kernel32 services the linker's sample programs call, declared by
   hand: the samples are freestanding, so that every import they need comes
   from a module-definition file or an import library. */
#ifndef SAMPLE_CONSOLE_H
#define SAMPLE_CONSOLE_H

/* Compiled with SAMPLE_DLLIMPORT, calls go through the import address
   table ("__imp_" names) instead of import thunks. */
#ifdef SAMPLE_DLLIMPORT
#define SAMPLE_IMPORT __declspec(dllimport)
#else
#define SAMPLE_IMPORT
#endif

typedef void* HANDLE;
SAMPLE_IMPORT HANDLE __stdcall GetStdHandle(unsigned handle);
SAMPLE_IMPORT int __stdcall WriteFile(HANDLE file, const void* bytes, unsigned count, unsigned* written, void* overlapped);
SAMPLE_IMPORT void __stdcall ExitProcess(unsigned code);

void writeText(const char* text);
void writeNumber(long long value);

#endif
