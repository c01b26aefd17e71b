/* A program that calls the sample DLL. */
#include "console.h"

int add(int a, int b);
int multiply(int a, int b);
int offsetBy(int a);

void start(void) {
  writeNumber(add(2, 3));
  writeText(" ");
  writeNumber(multiply(6, 7));
  writeText(" ");
  writeNumber(offsetBy(5));
  writeText("\n");
  ExitProcess(0);
}
