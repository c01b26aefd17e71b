/* A plain program in C, compiled without a run-time library: a table of
   texts reached through absolute addresses (base relocations of the
   compiler's own output); the entry answers the sum of their lengths. */
static const char* const words[] = {"loader", "of", "images"};

static unsigned length(const char* text) {
  unsigned n = 0;
  while (text[n]) ++n;
  return n;
}

unsigned start(void) {
  unsigned sum = 0;
  for (unsigned i = 0; i < sizeof words / sizeof words[0]; ++i) sum += length(words[i]);
  return sum;
}
