/* Linked into every program of the win64 build: files open in binary mode
   unless a program asks otherwise, as on Linux. The C runtime's default text
   mode would turn "\n" into "\r\n" in every file written through open() or
   fopen(), and back on reading. The program's start-up hands this default
   to the runtime. */
#include <fcntl.h>

int _fmode = _O_BINARY;
