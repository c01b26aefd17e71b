/* A small word-tally program in several objects, linked against the real
   MinGW-w64 run time: the C library (through msvcrt), kernel32 threads,
   thread-local counters, start-up constructors and exit handlers,
   setjmp/longjmp (which unwinds through the exception table), and tables
   of function pointers (base relocations). Its output and exit code do not
   depend on the machine. */
#ifndef TALLY_H
#define TALLY_H

#include <stddef.h>

struct WordCount {
  const char* word;
  int count;
};

/* words.c: counts the words of a text, case-folded. */
struct Tally {
  struct WordCount* entries;
  size_t used, capacity;
  size_t total;
};
void tallyText(struct Tally* tally, const char* text);
void sortByCount(struct Tally* tally);
void freeTally(struct Tally* tally);

/* report.c: prints a tally and a few figures about it. */
void printTally(const struct Tally* tally, size_t limit);
double averageLength(const struct Tally* tally);
int applyMeasure(const char* name, const struct Tally* tally);

/* workers.c: counts in two threads, each with its own thread-local counter. */
int countInThreads(const struct Tally* tally, int* threadCalls);
int threadLocalCalls(void); /* 1000 + the calls counted in this thread */

/* lifecycle.c: start-up and exit messages, a guarded computation, and
   whether __ImageBase is where the program was loaded. */
int guardedDivide(int numerator, int divisor);
int imageBaseIsTheModule(void);

#endif
