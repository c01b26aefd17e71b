// The Messages window: the environment's text log, one form in the frame's
// client area that one message control fills. While it exists the
// control's output stream is the program's standard output and the IDE
// object's message stream; before and after, those are the null stream.
// It is a document window (it follows the IDE's zoom, folding the
// control's own Ctrl+wheel zoom into it, and shows the zoom in its title),
// keeps its rectangle ("rct"), line limit ("lines") and whether it was open
// ("showMessageWin") in the settings section "messageWin", and snaps to the
// anchored edges of the client area 100 ms after the frame's last size
// change.
//
// messageWindows holds the one window of a run (the class's single
// object) and what windows are made with. Everything runs on the GUI
// thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/gui/formWindow.h"
#include "foundation/program/standardIO.h"
#include "ide/shell/Control/ideWindow/ideWindow.h"
#include "ide/shell/Form/messageForm/messageView.h"
#include "ide/shell/registryuser/settingTerms.h"

namespace zrk::ide {

class messageForm;

struct messageFormServices {
  studio& ide;
  gui::applicationWindow& application;  // the frame, the window's parent
  ideWindowList& windows;
  registryUserInfo& settings;
  settingTerms& terms;
  program::standardIO& standardIO;
  program::outputStream& nullStream;
  messageViewFactory makeView;
  // Opens a topic of the online help.
  std::function<void(std::u16string_view topic)> showWikiHelp;
};

class messageWindows {
 public:
  // Becomes the IDE object's Messages-window focus while it exists.
  explicit messageWindows(messageFormServices services);
  ~messageWindows();
  messageWindows(const messageWindows&) = delete;
  messageWindows& operator=(const messageWindows&) = delete;

  // The window, made and shown when there is none (then "showMessageWin"
  // := true); an existing one is restored when minimized and focused.
  messageForm& _display();
  // The window; nullptr when there is none.
  messageForm* _tryGet() const { return form_.get(); }
  // The window's setParameters, when there is one.
  void parametersChanged();
  // Gives the window the keyboard focus; nothing without a window.
  void messageFocus();

 private:
  friend class messageForm;
  messageFormServices services_;
  std::unique_ptr<messageForm> form_;
  // A destroyed window's object, kept until the next one goes: it is
  // released outside its own event handling.
  std::unique_ptr<messageForm> retired_;
};

class messageForm : public gui::formWindow {
 public:
  // Made, laid out and shown at once, with the stored rectangle, the
  // stream set and the document-window part registered.
  explicit messageForm(messageWindows& owner);
  ~messageForm() override;

  // Applies the stored line limit and re-lays the window out after the
  // current event.
  void setParameters();

  messageView& messageControl() const { return *messageControl_; }
  ideWindow& documentWindow() const { return *ideWindow_; }

 private:
  void generatedInitialize();
  void onParentSize();
  void onParentSizeDelayed();
  void onDestroy();
  bool _onClose();
  void onZoom();

  messageWindows& owner_;
  const messageFormServices& services_;
  std::unique_ptr<messageView> messageControl_;
  std::unique_ptr<ideWindow> ideWindow_;
  bool handlingZoom_fact_ = false;
  std::optional<observable::event1<gui::Point>::listenerId> parentSizeListener_;
  // Posted and delayed calls of a destroyed object find it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zrk::ide
