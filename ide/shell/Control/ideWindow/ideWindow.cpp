#include "ide/shell/Control/ideWindow/ideWindow.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/format.h"
#include "ide/shell/Control/ideWindow/ideWindowTitle.h"
#include "ide/shell/Control/ideWindow/zoomKeys.h"
#include "platform/jui/nativeMessage.h"
#include "runtime/kernel/raisingAsException.h"

namespace zrk::ide {

namespace msg = ZRK_JUI::nativeMessage;

namespace {

constexpr unsigned zoomDelay = 10;
constexpr std::u16string_view zoomCallKey = u"ideWindow::zoom";

bool hasState(ZRK_JUI::Jui& jui, gui::WinHandle window, int flag) {
  if (window == 0) return false;
  std::vector<int> state = jui.win_GetState(window);
  return std::find(state.begin(), state.end(), flag) != state.end();
}

bool isShown(ZRK_JUI::Jui& jui, gui::WinHandle window) { return hasState(jui, window, ZRK_JUI::winState::visible); }

void setState(ZRK_JUI::Jui& jui, gui::WinHandle window, int flag) {
  int flags[] = {flag};
  jui.win_SetState(window, flags);
}

// The font walk goes on past a window that refuses a font.
void setFontIgnoringErrors(ZRK_JUI::Jui& jui, gui::WinHandle window, const ZRK_JUI::Font& font) {
  try {
    ZRK::Kernel::raisingAsException([&] {
      jui.win_SetFont(window, font);
      jui.win_Invalidate(window);
    });
  } catch (...) {
  }
}

}  // namespace

bool notMonotype(ZRK_JUI::Jui& jui, gui::WinHandle window, std::u16string_view face) {
  std::optional<std::u16string> reported = jui.win_GetReportedFontFace(window);
  return !reported || *reported != face;
}

bool ideWindowList::isRegistered(const ideWindow& w) const {
  return std::find(ideWindow_fact_.begin(), ideWindow_fact_.end(), &w) != ideWindow_fact_.end();
}

ideWindow* ideWindowList::_find(const fileObject& file) const {
  for (ideWindow* w : ideWindow_fact_)
    if (w->file().get() == &file) return w;
  return nullptr;
}

ideWindow* ideWindowList::_tryActivate(const fileObject& file) {
  ideWindow* found = _find(file);
  if (found == nullptr) return nullptr;
  ZRK_JUI::Jui& jui = found->window().jui();
  if (hasState(jui, found->handle(), ZRK_JUI::winState::minimized))
    setState(jui, found->handle(), ZRK_JUI::winState::normal);
  jui.win_SetFocus(found->handle());
  return found;
}

void ideWindowList::closeEditExeptActive() {
  if (ideWindow_fact_.empty()) return;
  std::vector<gui::WinHandle> toClose;
  for (auto entry = std::next(ideWindow_fact_.begin()); entry != ideWindow_fact_.end(); ++entry) {
    const std::shared_ptr<fileObject>& file = (*entry)->file();
    if (!file) continue;
    // A window on a project file closes only when it is that file's text
    // editor: the project window stays.
    bool closes = files_->lowExtension(*file) != u"zrkprj" || files_->editorWindowOf(*file) == (*entry)->handle();
    if (closes) toClose.push_back((*entry)->handle());
  }
  for (gui::WinHandle window : toClose) gui::window::closeWindow(application_.jui(), window);
}

void ideWindowList::putFirst(ideWindow& w) {
  forget(w);
  ideWindow_fact_.push_front(&w);
}

void ideWindowList::forget(ideWindow& w) { ideWindow_fact_.remove(&w); }

void ideWindowList::registerZoomHotKeys() {
  if (zoomHotKeysRegistered_) return;
  for (const zoomHotKey& key : zoomHotKeys)
    application_.jui().win_RegisterHotKey(application_.handle(), static_cast<int>(key.id), modControl, key.virtualKey);
  zoomHotKeysRegistered_ = true;
}

void ideWindowList::unregisterZoomHotKeys() {
  if (!zoomHotKeysRegistered_) return;
  for (const zoomHotKey& key : zoomHotKeys)
    application_.jui().win_UnregisterHotKey(application_.handle(), static_cast<int>(key.id));
  zoomHotKeysRegistered_ = false;
}

void ideWindowList::hookApplicationWindow() {
  if (applicationWindowHookSet_) return;
  applicationWindowHookSet_ = true;
  application_.addNativeMessageHandler(msg::activate, [this](uintptr_t wParam, intptr_t) {
    if ((wParam & 0xFFFF) == 0)
      unregisterZoomHotKeys();
    else
      registerZoomHotKeys();
    return gui::defaultNativeHandling();
  });
  application_.addNativeMessageHandler(msg::hotKey, [this](uintptr_t wParam, intptr_t) {
    dispatchHotkey(ide_, wParam);
    return gui::nativeResult(0);
  });
  registerZoomHotKeys();
}

ideWindow::ideWindow(ideWindowList& list, const programPoint& point, std::u16string kindName, gui::window& window)
    : list_(list), window_(window), kindName_(std::move(kindName)) {
  ZRK_JUI::Jui& jui = window_.jui();
  list_.putFirst(*this);
  if (handle() != 0) windowTitle_ = jui.win_GetText(handle());
  destroyListener_ = window_.destroyEvent().addListener([this](const gui::WinHandle&) {
    windowDestroyed_ = true;
    list_.forget(*this);
  });
  focusListener_ = window_.getFocusEvent().addListener([this](const gui::WinHandle&) { list_.putFirst(*this); });
  stateListener_ = window_.textEvent().addListener([this](const std::u16string& text) { onStateChange(text); });
  // The registrations name this constructor; the history event names its caller.
  list_.signals_.saveAllSignal().add(listenerSignalTerm<bool>::listener::bound(this, &ideWindow::saveAllSignalListener));
  list_.signals_.changeEnvironment().add(plainListener::bound(this, &ideWindow::changeEnvironmentListener));
  list_.history_.event_explicit(point, format(u"newWindow: %08X %s", handle(), kindName_));
  window_.addNativeMessageHandler(msg::mouseWheel, [&s = list_.ide()](uintptr_t wParam, intptr_t) {
    return wheelZoom(s, wParam) ? gui::nativeResult(0) : gui::defaultNativeHandling();
  });
  list_.hookApplicationWindow();
  changeEnvironmentListener();
}

ideWindow::~ideWindow() {
  internalClose();
  removeFileListener();
  if (environmentListenersAdded_) {
    window_.destroyEvent().removeListener(environmentDestroyListener_);
    window_.getFocusEvent().removeListener(environmentFocusListener_);
  }
  window_.destroyEvent().removeListener(destroyListener_);
  window_.getFocusEvent().removeListener(focusListener_);
  window_.textEvent().removeListener(stateListener_);
  list_.forget(*this);
}

void ideWindow::closeWindow() { internalClose(); }

void ideWindow::file(std::shared_ptr<fileObject> f) {
  if (f && !onChangeFileListenerAdded_) {
    if (list_.files_ == nullptr) throw std::logic_error("ideWindow::file: a file object without a file store");
    fileListener_ = list_.files_->stateChangeEvent().addListener(
        [this](const fileStateChange& change) { onChangeFile(change); });
    onChangeFileListenerAdded_ = true;
  }
  file_fact_ = std::move(f);
}

void ideWindow::onChangeFile(const fileStateChange& change) {
  if (change.file && change.file == file_fact_ && isShown(window_.jui(), handle())) updateWindowTitle();
}

void ideWindow::removeFileListener() {
  if (!onChangeFileListenerAdded_) return;
  list_.files_->stateChangeEvent().removeListener(fileListener_);
  onChangeFileListenerAdded_ = false;
}

void ideWindow::registerWindowInEnvironment(const std::u16string& kind, const windowCursor& cursor, bool replace) {
  windowRecords* records = list_.records_;
  if (records == nullptr) return;
  if (replace) {
    winS_ = records->_updateWindow(records->_createWindow(kind, {0, 0, 0, 0}, cursor, true, false));
  } else if (records->mainProjectState() == projectState::idle) {
    std::shared_ptr<windowRecord> record = records->_createWindow(kind, window_.getOuterRect(), cursor, true, false);
    records->addWindow(record);
    winS_ = std::move(record);
  }
  if (environmentListenersAdded_) return;
  environmentListenersAdded_ = true;
  environmentDestroyListener_ = window_.destroyEvent().addListener([this](const gui::WinHandle&) { onDestroy(); });
  environmentFocusListener_ = window_.getFocusEvent().addListener([this](const gui::WinHandle&) { onGetFocus(); });
}

void ideWindow::onGetFocus() {
  std::optional<projectState> state = list_.records_->mainProjectState();
  if (!winS_ || !state || *state == projectState::closing) return;
  list_.records_->removeWindow(winS_);
  list_.records_->addWindow(winS_);
}

void ideWindow::onDestroy() {
  removeFileListener();
  std::optional<projectState> state = list_.records_->mainProjectState();
  if (!winS_ || !state) return;
  if (*state == projectState::closing)
    storeParameters(*winS_);
  else if (*state == projectState::idle)
    list_.records_->removeWindow(winS_);
}

void ideWindow::storeParameters(windowRecord& record) {
  record.winMinimized(hasState(window_.jui(), handle(), ZRK_JUI::winState::minimized));
  record.winRect(window_.getOuterRect());
}

void ideWindow::restoreParameters(std::shared_ptr<windowRecord> record) {
  winS_ = std::move(record);
  if (winS_->winMinimized())
    setState(window_.jui(), handle(), ZRK_JUI::winState::minimized);
  else
    window_.setOuterRect(winS_->winRect());
}

void ideWindow::internalClose() {
  if (!attachedToSignals_) return;
  attachedToSignals_ = false;
  list_.signals_.saveAllSignal().remove(listenerSignalTerm<bool>::listener::bound(this, &ideWindow::saveAllSignalListener));
  list_.signals_.changeEnvironment().remove(plainListener::bound(this, &ideWindow::changeEnvironmentListener));
}

void ideWindow::zoom() {
  ZRK_JUI::Jui& jui = window_.jui();
  if (!isShown(jui, handle())) return;
  auto handled = std::make_shared<observable::varM_boolean>(false);
  windowZoomEvent_.notify(handled);
  if (!handled->value()) {
    studio& s = list_.ide();
    ZRK_JUI::Font font = s.currentEditWindowFont();
    std::u16string monotype = s.currentMonotypeFont()->value().face;
    setFontIgnoringErrors(jui, handle(), font);
    for (gui::WinHandle descendant : jui.win_GetDescendants(handle()))
      if (notMonotype(jui, descendant, monotype)) setFontIgnoringErrors(jui, descendant, font);
  }
  updateWindowTitle();
}

void ideWindow::updateWindowTitle() {
  bool readOnly = file_fact_ && list_.files_->readOnly(*file_fact_);
  std::u16string title = ideWindowTitle(windowTitle_, list_.ide().zoomFactor(), readOnly);
  updatingWindowTitle_ = true;
  try {
    window_.jui().win_SetText(handle(), title);
  } catch (...) {
    updatingWindowTitle_ = false;
    throw;
  }
  updatingWindowTitle_ = false;
}

void ideWindow::onStateChange(const std::u16string& text) {
  if (updatingWindowTitle_) return;
  windowTitle_ = text;
  updateWindowTitle();
}

void ideWindow::changeEnvironmentListener() {
  // A window gone before its object is detached takes no calls.
  if (windowDestroyed_) return;
  std::weak_ptr<int> alive = alive_;
  window_.delayCall(zoomDelay, std::u16string(zoomCallKey), [this, alive] {
    if (alive.lock()) zoom();
  });
}

void ideWindow::saveAllSignalListener(const bool& value) {
  if (value || !isInfoModified()) return;
  if (!_saveInfo()) list_.signals_.saveAllSignal().ok(false);
}

}  // namespace zrk::ide
