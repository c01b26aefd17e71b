// The statements of automation scripts: the functors of `scriptStmt` in
// their declared order (16 with arguments, then 18 without), with their
// argument kinds, whether they need a debug session and what they wait for.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zrk::ide::scriptEngine {

enum class statementKind : uint8_t {
  loop, projectOpen, projectSetRunningExecutable, projectSetExternalProject, debugWriteVariables,
  debugWriteFacts, debugWriteCallstack, debugJumpCallstack, debugSetOptions, debugSetUserView,
  debugAssignActionToBP, editorFileOpen, editorGotoLine, write, bookmark, setTracing, projectClose, build, rebuild,
  debugRun, debugStepInto, debugStepOver, debugStepOut, debugToggleBreakpoint, debugRemoveAllBreakpoints,
  debugCallstackGotoCode, debugArgumentValuesOn, editorCloseAll, editorCloseAllIfMany, editorTouch, editorWritePos,
  statisticsWrite, garbagecollect, terminate
};

enum class argumentKind : uint8_t { integer, unsignedInteger, string, boolean, statements };
// What a waiting statement waits for: the end of a build (the building
// signal false) or the stop of the debuggee (the running or the debugger
// signal false).
enum class waitedEvent : uint8_t { none, buildEnd, runStop };

struct statementRow {
  std::u16string_view name;
  std::array<argumentKind, 4> arguments;
  uint8_t arity;
  bool needsSession;
  waitedEvent waits;
};

inline constexpr uint32_t statementCount = 34;

// Indexed by statementKind.
const std::array<statementRow, statementCount>& statementTable();
inline const statementRow& rowOf(statementKind kind) { return statementTable()[static_cast<size_t>(kind)]; }

}  // namespace zrk::ide::scriptEngine
