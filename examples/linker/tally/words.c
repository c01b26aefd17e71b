#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "tally.h"

static char* lowerCopy(const char* start, size_t length) {
  char* word = malloc(length + 1);
  for (size_t i = 0; i < length; ++i) word[i] = (char)tolower((unsigned char)start[i]);
  word[length] = 0;
  return word;
}

static void count(struct Tally* tally, char* word) {
  for (size_t i = 0; i < tally->used; ++i)
    if (strcmp(tally->entries[i].word, word) == 0) {
      ++tally->entries[i].count;
      free(word);
      return;
    }
  if (tally->used == tally->capacity) {
    tally->capacity = tally->capacity ? 2 * tally->capacity : 8;
    tally->entries = realloc(tally->entries, tally->capacity * sizeof *tally->entries);
  }
  tally->entries[tally->used++] = (struct WordCount){word, 1};
}

void tallyText(struct Tally* tally, const char* text) {
  const char* p = text;
  while (*p) {
    while (*p && !isalpha((unsigned char)*p)) ++p;
    const char* start = p;
    while (isalpha((unsigned char)*p)) ++p;
    if (p > start) {
      count(tally, lowerCopy(start, (size_t)(p - start)));
      ++tally->total;
    }
  }
}

static int byCountThenWord(const void* a, const void* b) {
  const struct WordCount *x = a, *y = b;
  if (x->count != y->count) return y->count - x->count;
  return strcmp(x->word, y->word);
}

void sortByCount(struct Tally* tally) { qsort(tally->entries, tally->used, sizeof *tally->entries, byCountThenWord); }

void freeTally(struct Tally* tally) {
  for (size_t i = 0; i < tally->used; ++i) free((char*)tally->entries[i].word);
  free(tally->entries);
  tally->entries = NULL;
  tally->used = tally->capacity = 0;
}
