/* Ends with the exit code its argument names, or faults with "fault": the
   emulator's tests check that CTest sees both as failures. */
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "fault") == 0) {
    volatile int* nowhere = (int*)(size_t)argc - argc;
    return *nowhere;
  }
  return argc > 1 ? atoi(argv[1]) : 0;
}
