// The sixteen IDE-wide signals, created once in a fixed order (a signal's
// inner signals before it) and handed out by getters that give the same
// keeper every time. The environment's context owns the one
// cooperationService of a run; nothing is ever torn down before it.
//
// Six names are also the event names of the IDE's event scripts: "ideState",
// "project", "Debugger", "DebugSession", "building" and
// "loadDebugInfoForModule".
#pragma once

#include <memory>
#include <optional>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "ide/shell/CooperationService/listenerSignalKeeper.h"
#include "ide/shell/CooperationService/listenerSignalTerm.h"

namespace zrk::ide {

// The IDE's object of one file (made by the file store).
class fileObject;
using savedFile = std::optional<std::shared_ptr<fileObject>>;

class cooperationService {
 public:
  // history receives the listener-count events; timers runs the timer
  // signal's timer (the communication window).
  cooperationService(historyRecorder& history, timerHost& timers);
  cooperationService(const cooperationService&) = delete;
  cooperationService& operator=(const cooperationService&) = delete;

  listenerSignalTerm<bool>& running() { return running_; }
  listenerSignalTerm<bool>& building() { return building_; }
  listenerSignalTerm<bool>& loadDebugInfoForModule() { return loadDebugInfoForModule_; }
  listenerSignalTerm<bool>& loadDebugInfoForScope() { return loadDebugInfoForScope_; }
  listenerSignalTerm<bool>& signalOfLoadSymbolAtlas() { return signalOfLoadSymbolAtlas_; }
  listenerSignalKeeper& changeEnvironment() { return changeEnvironment_; }
  listenerSignalKeeper& changeProject() { return changeProject_; }
  listenerSignalKeeper& changeDebugSetting() { return changeDebugSetting_; }
  listenerSignalTerm<bool>& saveAllSignal() { return saveAllSignal_; }
  listenerTimerSignalKeeper& timer1sec() { return timer1sec_; }
  listenerSignalTerm<savedFile>& saveFile() { return saveFile_; }
  listenerSignalTerm<bool>& walkOnView() { return walkOnView_; }
  listenerSignalTerm<bool>& debugger() { return debugger_; }
  listenerSignalTerm<bool>& session() { return session_; }
  listenerSignalTerm<bool>& projectListener() { return projectListener_; }
  listenerSignalTerm<bool>& ideState() { return ideState_; }

 private:
  // Declaration order is creation order.
  listenerSignalTerm<bool> running_;
  listenerSignalTerm<bool> building_;
  listenerSignalTerm<bool> loadDebugInfoForModule_;
  listenerSignalTerm<bool> loadDebugInfoForScope_;
  listenerSignalTerm<bool> signalOfLoadSymbolAtlas_;
  listenerSignalKeeper changeEnvironment_;
  listenerSignalKeeper changeProject_;
  listenerSignalKeeper changeDebugSetting_;
  listenerSignalTerm<bool> saveAllSignal_;
  listenerTimerSignalKeeper timer1sec_;
  listenerSignalTerm<savedFile> saveFile_;
  listenerSignalTerm<bool> walkOnView_;
  listenerSignalTerm<bool> debugger_;
  listenerSignalTerm<bool> session_;
  listenerSignalTerm<bool> projectListener_;
  listenerSignalTerm<bool> ideState_;
};

}  // namespace zrk::ide
