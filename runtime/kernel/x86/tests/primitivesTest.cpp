// Backtrack records, cuts and trap records, driven by assembly fixtures.
#include <gtest/gtest.h>

#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/x86/tests/fixtures.h"

namespace ZRK::Kernel {
namespace {

TEST(Backtrack, RunFailResumesAtTheRetryAddressWithBothTopsRestored) {
  uint32_t o[16] = {};
  fixtureStkb2ThenFail(o);
  EXPECT_EQ(o[3], o[2] - 20) << "the record is the new backtrack top";
  EXPECT_EQ(o[4], o[2] - 20) << "Stkb2 returns with the record on the stack";
  EXPECT_EQ(o[5], o[2] - 4) << "the retry address is reached with ESP at word 4";
  EXPECT_EQ(o[6], o[0]);
  EXPECT_EQ(o[7], o[1]);
  EXPECT_EQ(o[8], o[9]) << "word 4 is the saved EBP";
}

TEST(Backtrack, CutsRemoveExactlyTheRecordsBelowThePosition) {
  uint32_t o[16] = {};
  fixtureCuts(o);
  EXPECT_LT(o[2], o[1]);
  EXPECT_LT(o[1], o[0]);
  EXPECT_EQ(o[8], o[2]) << "EBP below every record removes nothing";
  EXPECT_EQ(o[3], o[1]) << "Cut_Zarnik keeps the record at EBP";
  EXPECT_EQ(o[4], o[0]) << "CutBackTrack keeps the record at the position";
  EXPECT_EQ(o[5], o[6]) << "a position above the oldest record removes all";
  EXPECT_EQ(o[7], 0u) << "CutBackTrack leaves ESP alone";
}

TEST(Backtrack, CutWithoutRecordsDoesNothing) {
  SetBackTrackTop(nullptr);
  Cut_Zarnik();
  EXPECT_EQ(GetBackTrackTop(), nullptr);
  EXPECT_EQ(GetBackTrackPoints(), 0u);
}

TEST(Backtrack, LocalCut2RestoresTheTrapTopOfTheOldestRecordAndSetsEsp) {
  uint32_t o[16] = {};
  fixtureLocalCut(o);
  EXPECT_EQ(o[5], o[0]) << "ESP becomes the position";
  EXPECT_EQ(o[6], o[8]) << "both backtrack records are gone";
  EXPECT_EQ(o[7], o[1]) << "the trap top of the oldest removed record";
}

TEST(TrapRecords, RemoveTrapDropsEveryRecordBelowThePosition) {
  uint32_t o[16] = {};
  fixtureRemoveTrap(o);
  EXPECT_EQ(o[1], 0u) << "StackTrap returns null first";
  EXPECT_EQ(o[2], o[0] - 4) << "ESP is the position minus the argument";
  EXPECT_EQ(o[3], o[5]) << "backtrack top of the oldest trap removed";
  EXPECT_EQ(o[4], o[6]) << "trap and foreign records alike removed";
  EXPECT_EQ(o[7], o[10] - 4) << "a position below the trap top only sets ESP";
  EXPECT_EQ(o[8], o[5]);
  EXPECT_EQ(o[9], o[6]);
}

TEST(Backtrack, StackBTrackReturnsTwiceInTheSameFrame) {
  uint32_t o[16] = {};
  fixtureStackBTrack(o);
  EXPECT_EQ(o[0], 2u);
  EXPECT_EQ(o[1], 0u);
  EXPECT_EQ(o[2], 1u);
  EXPECT_EQ(o[3], 0x1234u) << "the frame's locals are intact";
  EXPECT_EQ(o[4], o[5]) << "ESP as before the call";
}

// Fact nodes {value, successor}: cursor cells hold the node to try next or
// the address of the link that leads to it.
uint32_t nodes[3][2];
uint32_t* cursorCell;
uint32_t cursorAfterRetract[2];

void retractUnderCursor() {
  *cursorCell = reinterpret_cast<uint32_t>(&nodes[1]);
  CheckRetract(nodes[1], 0);
  cursorAfterRetract[0] = *cursorCell;
  *cursorCell = reinterpret_cast<uint32_t>(&nodes[1][1]);
  CheckRetract(nodes[1], 0xABCD);
  cursorAfterRetract[1] = *cursorCell;
}

TEST(Backtrack, StackBTrack3RecordsTheCursorCellThatRetractMoves) {
  nodes[1][1] = reinterpret_cast<uint32_t>(&nodes[2]);
  uint32_t o[16] = {};
  cursorCell = &o[10];
  o[9] = reinterpret_cast<uint32_t>(&retractUnderCursor);
  fixtureStackBTrack3(o);
  EXPECT_EQ(o[0], reinterpret_cast<uint32_t>(&o[10])) << "EBX holds the cell";
  EXPECT_EQ(o[1], reinterpret_cast<uint32_t>(&o[10])) << "word 3 is the cell";
  EXPECT_EQ(o[2], 0u);
  EXPECT_EQ(o[3], 1u);
  EXPECT_EQ(cursorAfterRetract[0], reinterpret_cast<uint32_t>(&nodes[2])) << "the node's successor";
  EXPECT_EQ(cursorAfterRetract[1], 0xABCDu) << "the replacement";
}

TEST(Frames, JmpReturn1LeavesTheFrameOnTheStack) {
  uint32_t o[16] = {};
  fixtureJmpReturn1(o);
  EXPECT_EQ(o[1], o[0]);
  EXPECT_EQ(o[2], o[3]);
}

TEST(Frames, CallEventHandler7CallsALanguagePredicate) {
  auto handler = reinterpret_cast<const void*>(&eventHandlerSum);
  EXPECT_EQ(CallEventHandler7(handler, reinterpret_cast<const void*>(1), reinterpret_cast<const void*>(20),
                              reinterpret_cast<const void*>(300)),
            321);
}

TEST(Frames, StackPositionsAndStackAllocation) {
  uint32_t o[16] = {};
  fixtureStackPositions(o);
  EXPECT_EQ(o[1], o[0]);
  EXPECT_EQ(o[2], o[0]) << "GetSP: ESP once its call has returned";
  EXPECT_EQ(o[3], o[0] - 4) << "GetBackTrack: its own return address's slot";
  EXPECT_EQ(o[4], (o[0] - 100) & ~15u) << "AllocTemp";
  EXPECT_EQ(o[5], o[4]);
  EXPECT_EQ(o[6], o[0] - 9000) << "allocastack";
}

}  // namespace
}  // namespace ZRK::Kernel
