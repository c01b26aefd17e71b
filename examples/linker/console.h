/* The few kernel32 services the linker's sample programs call, declared by
   hand: the samples are freestanding, so that every import they need comes
   from a module-definition file or an import library. */
#ifndef SAMPLE_CONSOLE_H
#define SAMPLE_CONSOLE_H

typedef void* HANDLE;
HANDLE __stdcall GetStdHandle(unsigned handle);
int __stdcall WriteFile(HANDLE file, const void* bytes, unsigned count, unsigned* written, void* overlapped);
void __stdcall ExitProcess(unsigned code);

void writeText(const char* text);
void writeNumber(long long value);

#endif
