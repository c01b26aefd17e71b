/* The linker's first sample: code and data over two objects, a table of
   function pointers (absolute addresses that need base relocations),
   read-only strings, a writable counter and an exit code. */
#include "console.h"

static int square(int x) { return x * x; }
static int twice(int x) { return 2 * x; }

typedef int (*Operation)(int);
Operation operations[] = {square, twice};
const char* names[] = {"square", "twice"};
int counter = 40;

void start(void) {
  writeText("hello from the linker sample\n");
  for (int i = 0; i < 2; ++i) {
    writeText(names[i]);
    writeText("(7) = ");
    writeNumber(operations[i](7));
    writeText("\n");
  }
  counter += 2;
  writeNumber(counter);
  writeText("\n");
  ExitProcess((unsigned)counter - 39);
}
