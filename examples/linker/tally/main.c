#include <stdio.h>

#include "tally.h"

static const char text[] =
    "The linker reads objects and archives, the linker lays out sections, "
    "and the loader maps the sections the linker wrote. Objects name symbols; "
    "archives hold objects; the loader resolves imports the objects name.";

int main(void) {
  struct Tally tally = {0};
  tallyText(&tally, text);
  sortByCount(&tally);
  printf("%u words, %u distinct\n", (unsigned)tally.total, (unsigned)tally.used);
  printTally(&tally, 5);
  printf("average length %.3f\n", averageLength(&tally));
  printf("longest %d, shortest %d\n", applyMeasure("longest", &tally), applyMeasure("shortest", &tally));
  int threadCalls = 0;
  int counted = countInThreads(&tally, &threadCalls);
  printf("threads counted %d in %d calls; main thread %d\n", counted, threadCalls, threadLocalCalls());
  printf("12 / 4 = %d, 1 / 0 = %d\n", guardedDivide(12, 4), guardedDivide(1, 0));
  printf("image base is the module: %s\n", imageBaseIsTheModule() ? "yes" : "no");
  int code = (int)(tally.used % 50);
  freeTally(&tally);
  return code;
}
