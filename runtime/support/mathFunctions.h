// The language's real functions.
//
// Each classifies its argument before computing, so that a NaN, an infinity
// or a value outside the function's domain becomes a numbered run-time error
// instead of a quiet NaN: 313 for a NaN, 315 for an infinity, 305 for a
// value at or below zero where only positive values are allowed. Results
// come from the C library's double functions (SSE2 in every build), which
// are at least as precise as the x87 instruction sequences they replace;
// the argument classes and errors are kept exactly.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

double ln(double x);
double log(double x);   // base 10
double sqrt(double x);  // +0 gives 0, -0 raises 305
// A result beyond the range of a double raises the "Float overflow"
// processor exception (error 1); a result below it gives 0.
double exp(double x);
double round(double x);  // floor(x + 0.5); x + 0.5 is what gets classified
double trunc(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double arctan(double x);

// The abstract floating-point control word as the C runtime's _controlfp
// reports it (exception masks, rounding, precision and infinity control),
// and the raw x87 control word of the calling thread.
uint32_t GetFPUcontrol();
uint16_t GetFPUcontrol87();

}  // namespace ZRK::RunTime
