/* A DLL of the samples: its exports are named in mathlib.def. */
int add(int a, int b) { return a + b; }
int multiply(int a, int b) { return a * b; }
int base = 100;
int offsetBy(int a) { return a + base; }
