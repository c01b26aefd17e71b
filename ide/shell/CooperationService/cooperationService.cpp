#include "ide/shell/CooperationService/cooperationService.h"

namespace zrk::ide {

cooperationService::cooperationService(historyRecorder& history, timerHost& timers)
    : running_(u"running", false, {}, history),
      building_(u"building", false, {}, history),
      loadDebugInfoForModule_(u"loadDebugInfoForModule", false, {}, history),
      loadDebugInfoForScope_(u"loadDebugInfoForScope", false, {}, history),
      signalOfLoadSymbolAtlas_(u"OfLoadSymbolAtlas", false, {}, history),
      changeEnvironment_(u"changeEnvironment"),
      changeProject_(u"ChangeProject"),
      changeDebugSetting_(u"ChangeDebugSetting"),
      saveAllSignal_(u"SaveAllSignal", false, {}, history),
      timer1sec_(u"timer1sec", 1000, timers),
      saveFile_(u"SaveFile", std::nullopt, {}, history),
      walkOnView_(u"WalkOnView", false, {}, history),
      debugger_(u"Debugger", false, {&running_}, history),
      session_(u"DebugSession", false, {&debugger_}, history),
      projectListener_(u"project", false, {&session_, &building_}, history),
      ideState_(u"ideState", false, {&projectListener_}, history) {}

}  // namespace zrk::ide
