#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include "tally.h"

static jmp_buf recovery;

static void sayGoodbye(void) { printf("exit handlers ran\n"); }

__attribute__((constructor)) static void sayHello(void) {
  printf("constructors ran\n");
  atexit(sayGoodbye);
}

static __attribute__((noinline)) int divide(int numerator, int divisor) {
  if (divisor == 0) longjmp(recovery, 1);
  return numerator / divisor;
}

int guardedDivide(int numerator, int divisor) {
  if (setjmp(recovery)) return -1;
  return divide(numerator, divisor);
}

/* The image's own base, which the linker defines: the module handle. */
extern IMAGE_DOS_HEADER __ImageBase;

int imageBaseIsTheModule(void) {
  return (HMODULE)&__ImageBase == GetModuleHandleA(NULL) && __ImageBase.e_magic == IMAGE_DOS_SIGNATURE;
}
