#include <windows.h>

#include "tally.h"

/* Each thread has its own copies of these two counters. "calls" is GCC's
   thread-local variable (emulated through libgcc on this target). "base"
   lives in the image's thread-local template, between the run time's
   _tls_start (".tls") and _tls_end (".tls$ZZZ"), and is reached as native
   thread-local code reaches it: through the thread's slot array and the
   index the loader assigns. Each thread must find its copy at 1000, which
   holds only when the image's TLS directory describes the template. */
static __thread int calls;
__attribute__((section(".tls$"))) static int base = 1000;
extern unsigned int _tls_index;
extern char _tls_start;

static int* threadBase(void) {
  char** slots; /* the thread environment block's ThreadLocalStoragePointer */
#ifdef _WIN64
  __asm__("movq %%gs:0x58, %0" : "=r"(slots));
#else
  __asm__("movl %%fs:0x2C, %0" : "=r"(slots));
#endif
  return (int*)(slots[_tls_index] + ((char*)&base - &_tls_start));
}

struct Job {
  const struct Tally* tally;
  size_t first, step;
  int sum;
};

static DWORD WINAPI work(void* argument) {
  struct Job* job = argument;
  for (size_t i = job->first; i < job->tally->used; i += job->step) {
    job->sum += job->tally->entries[i].count;
    ++calls;
  }
  *threadBase() += calls;
  return (DWORD)*threadBase();
}

int countInThreads(const struct Tally* tally, int* threadCalls) {
  struct Job jobs[2] = {{tally, 0, 2, 0}, {tally, 1, 2, 0}};
  HANDLE threads[2];
  for (int i = 0; i < 2; ++i) threads[i] = CreateThread(NULL, 0, work, &jobs[i], 0, NULL);
  WaitForMultipleObjects(2, threads, TRUE, INFINITE);
  int total = 0;
  *threadCalls = 0;
  for (int i = 0; i < 2; ++i) {
    DWORD result = 0;
    GetExitCodeThread(threads[i], &result);
    CloseHandle(threads[i]);
    total += jobs[i].sum;
    *threadCalls += (int)result - 1000;
  }
  ++calls;
  *threadBase() += calls;
  return total;
}

int threadLocalCalls(void) { return *threadBase(); }
