// A document window of the environment: a window of the GUI library that
// is registered in the list of document windows (most recently created or
// focused first), follows the studio's zoom and fonts (a zoom event first,
// then the font walk over its descendants, then its title), shows the zoom
// and its file's read-only state in its title, takes part in the save-all
// and change-of-environment signals, and may keep a window record in the
// project environment so that the project reopens it where it was. A
// window class inherits it (the Messages window) or an object is attached
// to a window.
//
// ideWindowList holds what every document window of a run shares: the
// list, the frame window's handler and the zoom hot keys, which are held
// only while the frame is active, and the file store and project
// environment the windows use. Everything runs on the GUI thread.
#pragma once

#include <list>
#include <memory>
#include <source_location>
#include <string>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "foundation/gui/applicationWindow.h"
#include "foundation/observable/varM.h"
#include "ide/shell/Control/Studio/studio.h"
#include "ide/shell/Control/ideWindow/documentFiles.h"
#include "ide/shell/Control/ideWindow/windowRecords.h"

namespace zrk::ide {

class ideWindow;

class ideWindowList {
 public:
  // application: the frame whose hot keys and activation the list follows;
  // files: the file store (none: no window is bound to a file); records:
  // the project environment (none: no record is ever made).
  ideWindowList(studio& ide, gui::applicationWindow& application, historyRecorder& history,
                cooperationService& signals, documentFiles* files = nullptr, windowRecords* records = nullptr)
      : ide_(ide), application_(application), history_(history), signals_(signals), files_(files), records_(records) {}
  ideWindowList(const ideWindowList&) = delete;
  ideWindowList& operator=(const ideWindowList&) = delete;

  bool isRegistered(const ideWindow& w) const;
  // The document windows, the most recently created or focused first.
  const std::list<ideWindow*>& windows() const { return ideWindow_fact_; }
  // The first window in the list whose file is that very file object;
  // nullptr when none shows it.
  ideWindow* _find(const fileObject& file) const;
  // _find, then the window restored when minimized and given the keyboard
  // focus; nullptr when none shows the file.
  ideWindow* _tryActivate(const fileObject& file);
  // Closes (a close request, the system's default when declined) every
  // window but the first one in the list that is bound to a file, except
  // those bound to a project file ("zrkprj") that are not that file's
  // source editor, in list order.
  void closeEditExeptActive();

  // The six zoom hot keys on the frame (once until unregistered); the
  // system's answers are not checked.
  void registerZoomHotKeys();
  void unregisterZoomHotKeys();
  bool zoomHotKeysRegistered() const { return zoomHotKeysRegistered_; }
  bool applicationWindowHookSet() const { return applicationWindowHookSet_; }

  studio& ide() const { return ide_; }

 private:
  friend class ideWindow;
  // The frame's WM_ACTIVATE (hot keys on while active) and WM_HOTKEY
  // handling, installed by the first document window of the run.
  void hookApplicationWindow();
  void putFirst(ideWindow& w);
  void forget(ideWindow& w);

  studio& ide_;
  gui::applicationWindow& application_;
  historyRecorder& history_;
  cooperationService& signals_;
  documentFiles* files_;
  windowRecords* records_;
  std::list<ideWindow*> ideWindow_fact_;
  bool applicationWindowHookSet_ = false;
  bool zoomHotKeysRegistered_ = false;
};

class ideWindow {
 public:
  // Registers the window object (the history records it as "newWindow:
  // %08X %s" of its handle and kind under point) and asks for its first
  // zoom 10 ms later. The window object outlives this object; the list
  // outlives both.
  ideWindow(ideWindowList& list, const programPoint& point, std::u16string kindName, gui::window& window);
  // An attached object for a window of another kind.
  static std::unique_ptr<ideWindow> _newIdeWindow(ideWindowList& list, std::u16string kindName, gui::window& window,
                                                  std::source_location where = std::source_location::current()) {
    return std::make_unique<ideWindow>(list, programPoint::of(where), std::move(kindName), window);
  }
  // Detaches from the signals and leaves the list.
  virtual ~ideWindow();
  ideWindow(const ideWindow&) = delete;
  ideWindow& operator=(const ideWindow&) = delete;

  // The window's handle, 0 when it has none.
  gui::WinHandle handle() const { return window_.handle(); }
  gui::window& window() const { return window_; }
  const std::u16string& kindName() const { return kindName_; }
  const std::u16string& windowTitle() const { return windowTitle_; }
  // Removes the save-all and change-of-environment listeners; the window
  // stays open.
  void closeWindow();
  // Whether the window holds changes the save-all signal must save; the
  // base has none.
  virtual bool isInfoModified() { return false; }
  // Saves those changes; false when saving did not happen.
  virtual bool _saveInfo() { return true; }
  // Binds the window to a file object (or to none); the first file bound
  // subscribes the window to the file store's state changes, which retitle
  // it while it shows that file. Raises std::logic_error for a file
  // without a file store.
  void file(std::shared_ptr<fileObject> f);
  const std::shared_ptr<fileObject>& file() const { return file_fact_; }

  // Records the window in the project environment. Replace: the one record
  // of its kind (made or updated, rectangle 0,0,0,0); otherwise, only while
  // the main project is idle, a record of its own with its outer
  // rectangle. From then on focus moves the record to the end of the
  // document's list, and the window's end removes it (the user closed the
  // window while the project is idle) or stores the window's last state in
  // it (the project is closing).
  virtual void registerWindowInEnvironment(const std::u16string& kind, const windowCursor& cursor, bool replace);
  // Writes the window's minimized state and outer rectangle into record.
  virtual void storeParameters(windowRecord& record);
  // Keeps record as the window's own and applies it: minimized, or the
  // record's outer rectangle.
  virtual void restoreParameters(std::shared_ptr<windowRecord> record);
  const std::shared_ptr<windowRecord>& winS() const { return winS_; }

  // Told on every zoom with a variable false; a listener that applies the
  // zoom itself sets it to true, and the font walk is left out.
  observable::event1<std::shared_ptr<observable::varM_boolean>>& windowZoomEvent() { return windowZoomEvent_; }

  // Applies the studio's zoom now (as the delayed call does): nothing for
  // a window not shown.
  void zoom();

 private:
  void updateWindowTitle();
  void saveAllSignalListener(const bool& value);
  void changeEnvironmentListener();
  void onStateChange(const std::u16string& text);
  void onChangeFile(const fileStateChange& change);
  void onGetFocus();
  void onDestroy();
  void removeFileListener();
  void internalClose();

  ideWindowList& list_;
  gui::window& window_;
  std::u16string kindName_;
  observable::event1<std::shared_ptr<observable::varM_boolean>> windowZoomEvent_;
  std::u16string windowTitle_;
  std::shared_ptr<fileObject> file_fact_;
  std::shared_ptr<windowRecord> winS_;
  bool onChangeFileListenerAdded_ = false;
  bool environmentListenersAdded_ = false;
  bool updatingWindowTitle_ = false;
  bool attachedToSignals_ = true;
  bool windowDestroyed_ = false;
  // Delayed calls of a destroyed object find it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  observable::event1<gui::WinHandle>::listenerId destroyListener_;
  observable::event1<gui::WinHandle>::listenerId focusListener_;
  observable::event1<std::u16string>::listenerId stateListener_;
  observable::event1<fileStateChange>::listenerId fileListener_ = 0;
  observable::event1<gui::WinHandle>::listenerId environmentDestroyListener_ = 0;
  observable::event1<gui::WinHandle>::listenerId environmentFocusListener_ = 0;
};

// Fails (false) only when the window reports a font whose face is exactly
// face: such a descendant keeps its font in the zoom's font walk.
bool notMonotype(ZRK_JUI::Jui& jui, gui::WinHandle window, std::u16string_view face);

}  // namespace zrk::ide
