#include "ide/shell/Form/messageForm/scintillaMessageView.h"
#include "ide/shell/qel/program/messageViews.h"

namespace zrk::ide::shell::qel {

messageViewFactory messageViews() { return scintillaMessageView::make; }

}  // namespace zrk::ide::shell::qel
