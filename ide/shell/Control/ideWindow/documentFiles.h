// What document windows need of the file store and its file objects, which
// come with the IDE's shared tools: the read-only state and extension of a
// file object, the store's state-change event, and the source editor that
// shows a file. A file object is known by identity only (the one object of
// a file that the store hands out).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/gui/window.h"
#include "foundation/observable/event1.h"
#include "ide/shell/CooperationService/cooperationService.h"

namespace zrk::ide {

// One change of a file object's state (added, removed, renamed,
// modified): the store's change code and the file object.
struct fileStateChange {
  int code = 0;
  std::shared_ptr<fileObject> file;
};

class documentFiles {
 public:
  virtual ~documentFiles() = default;
  // Whether the file's computed state is read-only.
  virtual bool readOnly(const fileObject& file) = 0;
  // The text after the last dot of the file's full name.
  virtual std::u16string lowExtension(const fileObject& file) = 0;
  // Told whenever a file object's state changes.
  virtual observable::event1<fileStateChange>& stateChangeEvent() = 0;
  // The window of the source editor open on that file; none when the file
  // is open in no editor.
  virtual std::optional<gui::WinHandle> editorWindowOf(const fileObject& file) = 0;
};

}  // namespace zrk::ide
