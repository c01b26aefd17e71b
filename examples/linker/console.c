/* Text output for the samples: strings and decimal numbers on standard
   output. */
#include "console.h"

static HANDLE output;   /* uninitialised: lands in .bss */
static char digits[24];

void writeText(const char* text) {
  unsigned length = 0, written;
  while (text[length]) ++length;
  if (!output) output = GetStdHandle((unsigned)-11);
  WriteFile(output, text, length, &written, 0);
}

void writeNumber(long long value) {
  char* end = digits + sizeof digits - 1;
  char* p = end;
  int negative = value < 0;
  unsigned long long magnitude = negative ? -(unsigned long long)value : (unsigned long long)value;
  *p = 0;
  do {
    *--p = (char)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (negative) *--p = '-';
  writeText(p);
}
