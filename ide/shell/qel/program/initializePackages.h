// The package initialisers of the IDE program, called once, in their
// fixed order, after the configuration is loaded and before the task
// window exists. Of the IDE's packages two exist: the script host (its
// event scripts follow six IDE signals) and the communication window (it
// lives while the IDE-state signal is true). The script host comes first,
// so its listener of the IDE-state signal runs before the communication
// window's.
#pragma once

#include "ide/script/scriptHost.h"
#include "ide/shell/CooperationService/communicationTube.h"
#include "ide/shell/CooperationService/cooperationService.h"

namespace zrk::ide::shell::qel {

// An initialiser that raises ends the list there.
void initializePackages(cooperationService& signals, script::scriptHost& scripts, communicationTube& tube);

}  // namespace zrk::ide::shell::qel
