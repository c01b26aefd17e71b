#include <stdio.h>
#include <string.h>

#include "tally.h"

void printTally(const struct Tally* tally, size_t limit) {
  for (size_t i = 0; i < tally->used && i < limit; ++i)
    printf("%-10s %3d\n", tally->entries[i].word, tally->entries[i].count);
}

double averageLength(const struct Tally* tally) {
  size_t letters = 0, words = 0;
  for (size_t i = 0; i < tally->used; ++i) {
    letters += strlen(tally->entries[i].word) * (size_t)tally->entries[i].count;
    words += (size_t)tally->entries[i].count;
  }
  return words ? (double)letters / (double)words : 0.0;
}

static int longest(const struct Tally* tally) {
  int best = 0;
  for (size_t i = 0; i < tally->used; ++i)
    if ((int)strlen(tally->entries[i].word) > best) best = (int)strlen(tally->entries[i].word);
  return best;
}

static int shortest(const struct Tally* tally) {
  int best = 1000;
  for (size_t i = 0; i < tally->used; ++i)
    if ((int)strlen(tally->entries[i].word) < best) best = (int)strlen(tally->entries[i].word);
  return best;
}

/* A table of names and function addresses in writable data: each address
   needs a base relocation. */
struct Measure {
  const char* name;
  int (*measure)(const struct Tally*);
};
struct Measure measures[] = {{"longest", longest}, {"shortest", shortest}};

int applyMeasure(const char* name, const struct Tally* tally) {
  for (size_t i = 0; i < sizeof measures / sizeof measures[0]; ++i)
    if (strcmp(measures[i].name, name) == 0) return measures[i].measure(tally);
  return -1;
}
