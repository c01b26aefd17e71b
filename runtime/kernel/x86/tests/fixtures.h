// The assembly fixtures (fixtures.S) that stand in for generated code;
// each writes its observations into the word array o.
#pragma once

#include <cstdint>

#include "runtime/kernel/trapInfo.h"

extern "C" {
void fixtureStkb2ThenFail(uint32_t* o);
void fixtureCuts(uint32_t* o);
void fixtureLocalCut(uint32_t* o);
void fixtureRemoveTrap(uint32_t* o);
// Runs body(argument) three frames below a trap record; returns the trap
// information caught there, or null when body returned.
ZRK::Kernel::trapInfo_interface* fixtureTrapped(uint32_t* o, void (*body)(void*), void* argument);
void bodyTrapFailPastForeign(void* words);
void bodyBacktrackThenFault(void*);
void bodyErrorExitZarnik(void* code);
extern const char errorExitContinuation[];
void fixtureStackBTrack(uint32_t* o);
void fixtureStackTrap(uint32_t* o, void (*body)());
void fixtureStackBTrack3(uint32_t* o);
void fixtureJmpReturn1(uint32_t* o);
void eventHandlerSum();
void fixtureStackPositions(uint32_t* o);
void fixtureProfilerStub(uint32_t* o, void (*stub)(), uint32_t argument);
extern const char profiledCallReturn[];
void fullyProfiled();
void minimallyProfiled();
}

// Indexes of fixtureTrapped's observations.
enum TrappedObservation {
  trapRecordAddress = 0,
  espAtCatch = 1,
  backTrackTopAtCatch = 2,
  trapTopAtCatch = 3,
  backTrackTopBefore = 4,
  trapTopBefore = 5,
  ebpAtCatch = 6,
  fixtureEbp = 7,
};
