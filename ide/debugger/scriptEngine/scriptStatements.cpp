#include "ide/debugger/scriptEngine/scriptStatements.h"

namespace zrk::ide::scriptEngine {

const std::array<statementRow, statementCount>& statementTable() {
  using a = argumentKind;
  using w = waitedEvent;
  static const std::array<statementRow, statementCount> rows = {{
      {u"loop", {a::integer, a::statements}, 2, false, w::none},
      {u"projectOpen", {a::string}, 1, false, w::none},
      {u"projectSetRunningExecutable", {a::string}, 1, false, w::none},
      {u"projectSetExternalProject", {a::string}, 1, false, w::none},
      {u"debugWriteVariables", {a::unsignedInteger}, 1, true, w::none},
      {u"debugWriteFacts", {a::unsignedInteger}, 1, true, w::none},
      {u"debugWriteCallstack", {a::unsignedInteger}, 1, true, w::none},
      {u"debugJumpCallstack", {a::unsignedInteger}, 1, true, w::none},
      {u"debugSetOptions", {a::integer, a::integer, a::integer, a::unsignedInteger}, 4, false, w::none},
      {u"debugSetUserView", {a::integer}, 1, false, w::none},
      {u"debugAssignActionToBP", {a::unsignedInteger, a::string}, 2, false, w::none},
      {u"editorFileOpen", {a::string}, 1, false, w::none},
      {u"editorGotoLine", {a::unsignedInteger}, 1, false, w::none},
      {u"write", {a::string}, 1, false, w::none},
      {u"bookmark", {a::string}, 1, false, w::none},
      {u"setTracing", {a::boolean}, 1, false, w::none},
      {u"projectClose", {}, 0, false, w::none},
      {u"build", {}, 0, false, w::buildEnd},
      {u"rebuild", {}, 0, false, w::buildEnd},
      {u"debugRun", {}, 0, false, w::runStop},
      {u"debugStepInto", {}, 0, true, w::runStop},
      {u"debugStepOver", {}, 0, true, w::runStop},
      {u"debugStepOut", {}, 0, true, w::runStop},
      {u"debugToggleBreakpoint", {}, 0, false, w::none},
      {u"debugRemoveAllBreakpoints", {}, 0, false, w::none},
      {u"debugCallstackGotoCode", {}, 0, true, w::none},
      {u"debugArgumentValuesOn", {}, 0, false, w::none},
      {u"editorCloseAll", {}, 0, false, w::none},
      {u"editorCloseAllIfMany", {}, 0, false, w::none},
      {u"editorTouch", {}, 0, false, w::none},
      {u"editorWritePos", {}, 0, false, w::none},
      {u"statisticsWrite", {}, 0, false, w::none},
      {u"garbagecollect", {}, 0, false, w::none},
      {u"terminate", {}, 0, false, w::none},
  }};
  return rows;
}

}  // namespace zrk::ide::scriptEngine
