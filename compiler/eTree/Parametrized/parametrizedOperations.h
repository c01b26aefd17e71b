// The term alternatives' operations of the parametrized traversals: those
// of the term visitors' table, each with the phase parameter appended.
#pragma once

#include "compiler/eTree/Parametrized/phaseParameter.h"
#include "compiler/eTree/Visitors/termVisitorOperations.h"

// (a, b) -> (a, b, phaseParameter& parameter), and the same for arguments.
#define ZRK_PARAMETRIZED_PARAMETERS(...) (__VA_ARGS__, phaseParameter & parameter)
#define ZRK_PARAMETRIZED_ARGUMENTS(...) (__VA_ARGS__, parameter)
