#include "ide/shell/Form/messageForm/messageForm.h"

#include <algorithm>

#include "ide/shell/Form/messageForm/messageWindowLayout.h"
#include "platform/jui/dialogUnits.h"
#include "runtime/kernel/raisingAsException.h"

namespace zrk::ide {

namespace {

constexpr std::u16string_view section = u"messageWin";
constexpr unsigned relayoutDelay = 100;
constexpr std::u16string_view relayoutKey = u"messageForm::onParentSizeDelayed";

gui::Rect dialogUnitsToPixels(gui::Rect r) {
  auto base = ZRK_JUI::dialogBaseUnits();
  return {r.left * base.width / 4, r.top * base.height / 8, r.right * base.width / 4, r.bottom * base.height / 8};
}

bool isMinimized(ZRK_JUI::Jui& jui, gui::WinHandle window) {
  std::vector<int> state = jui.win_GetState(window);
  return std::find(state.begin(), state.end(), ZRK_JUI::winState::minimized) != state.end();
}

}  // namespace

messageWindows::messageWindows(messageFormServices services) : services_(std::move(services)) {
  services_.ide.setMessageFocus([this] { messageFocus(); });
}

// A window still open goes with its keeper: its handlers call the object.
messageWindows::~messageWindows() {
  services_.ide.setMessageFocus(nullptr);
  if (!form_) return;
  try {
    ZRK::Kernel::raisingAsException([this] { form_->destroy(); });
  } catch (...) {
  }
}

messageForm& messageWindows::_display() {
  if (form_) {
    ZRK_JUI::Jui& jui = form_->jui();
    if (isMinimized(jui, form_->handle())) jui.win_SetState(form_->handle(), std::vector<int>{ZRK_JUI::winState::normal});
    jui.win_SetFocus(form_->handle());
    return *form_;
  }
  form_ = std::make_unique<messageForm>(*this);
  services_.settings.setSettingsAsBool(section, u"showMessageWin", true);
  return *form_;
}

void messageWindows::parametersChanged() {
  if (form_) form_->setParameters();
}

void messageWindows::messageFocus() {
  if (form_) form_->jui().win_SetFocus(form_->handle());
}

messageForm::messageForm(messageWindows& owner)
    : formWindow(owner.services_.application.jui(), owner.services_.application.handle()),
      owner_(owner),
      services_(owner.services_) {
  generatedInitialize();
  setFont(services_.ide.currentEditWindowFont());
  setUnit(gui::coordinateUnit::pixelUnit);
  try {
    std::u16string designed = services_.terms.rectangleText(getRect());
    if (auto stored = services_.terms.rectangleOf(services_.settings._getSettingsAsStr(section, u"rct", designed)))
      setRect(*stored);
  } catch (...) {
    // A rectangle that cannot be restored leaves the designed one.
  }
  ideWindow_ = ideWindow::_newIdeWindow(services_.windows, u"Messages", *this);
  ideWindow_->windowZoomEvent().addListener([this](const std::shared_ptr<observable::varM_boolean>& handled) {
    handled->set(true);
    messageControl_->setFont(services_.ide.currentEditWindowFont());
  });
  messageControl_->zoomEvent().addListener([this](const int&) { onZoom(); });
  services_.standardIO.setOutputStream(messageControl_.get());
  services_.ide.outputMessageStream(*messageControl_);
  parentSizeListener_ = services_.application.sizeEvent().addListener([this](const gui::Point&) { onParentSize(); });
  setParameters();
  setHelpResponder([this] {
    if (services_.showWikiHelp) services_.showWikiHelp(u"Ide/Messages and Errors Window");
    return true;
  });
}

messageForm::~messageForm() {
  if (parentSizeListener_) services_.application.sizeEvent().removeListener(*parentSizeListener_);
}

// The layout as designed: the form is made here too, as the control is
// made in its window.
void messageForm::generatedInitialize() {
  setTitle(u"Messages");
  setFont(ZRK_JUI::Font{u"Tahoma", 8, 0});
  setRect({50, 40, 450, 200});
  setDecoration(gui::decoration::titleBarCloseMinMax);
  setBorder(gui::border::sizing);
  setStateFlags({ZRK_JUI::wsf::ClipSiblings, ZRK_JUI::wsf::ClipChildren});
  destroyEvent().addListener([this](const gui::WinHandle&) { onDestroy(); });
  setCloseResponder([this] { return _onClose(); });
  show();
  messageControl_ = services_.makeView(*this, dialogUnitsToPixels({32, 22, 32 + 184, 22 + 82}));
}

void messageForm::setParameters() {
  messageControl_->setLines(services_.settings._getSettingsAsDword(section, u"lines", 1000));
  std::weak_ptr<int> alive = alive_;
  services_.application.postAction([this, alive] {
    if (alive.lock()) onParentSizeDelayed();
  });
}

void messageForm::onParentSize() {
  std::weak_ptr<int> alive = alive_;
  delayCall(relayoutDelay, std::u16string(relayoutKey), [this, alive] {
    if (alive.lock()) onParentSizeDelayed();
  });
}

void messageForm::onParentSizeDelayed() {
  ZRK_JUI::Jui& ui = jui();
  if (!isShown()) return;
  auto client = static_cast<gui::WinHandle>(ui.jui_GetAttrVal(ZRK_JUI::attribute::mdiClient));
  gui::Rect area = ui.win_GetClientRect(client ? client : getParent());
  setOuterRect(relayout(readAnchors(services_.settings), getOuterRect(), area.right, area.bottom));
}

void messageForm::onZoom() {
  if (handlingZoom_fact_) return;
  handlingZoom_fact_ = true;
  int steps = messageControl_->zoomLevel();
  messageControl_->setZoomLevel(0);
  services_.ide.zoomFactorInc(steps);
  handlingZoom_fact_ = false;
}

bool messageForm::_onClose() {
  services_.settings.setSettingsAsBool(section, u"showMessageWin", false);
  return true;
}

void messageForm::onDestroy() {
  if (parentSizeListener_) services_.application.sizeEvent().removeListener(*parentSizeListener_);
  parentSizeListener_.reset();
  if (services_.standardIO.tryGetOutputStream() == messageControl_.get()) {
    services_.standardIO.setOutputStream(&services_.nullStream);
    services_.ide.outputMessageStream(services_.nullStream);
  }
  ideWindow_->closeWindow();
  services_.settings.setSettingsAsStr(section, u"rct", services_.terms.rectangleText(getRect()));
  alive_.reset();
  if (owner_.form_.get() == this) owner_.retired_ = std::move(owner_.form_);
}

}  // namespace zrk::ide
