// What document windows need of the project model and of the project
// environment document: the state of the solution's main project, and the
// window records of the document that the IDE object gives (the main
// project's, or a new empty one when there is no main project). Both come
// with the project model; the program's wiring adapts them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/jui/jui.h"

namespace zrk::ide {

enum class projectState { opening, idle, closing };

// The source position a window record keeps; the callers form it.
struct windowCursor {
  std::u16string fileName;
  uint32_t line = 0;
  uint32_t position = 0;
  bool operator==(const windowCursor&) const = default;
};

// One window record of the document: a view of its stored values.
class windowRecord {
 public:
  virtual ~windowRecord() = default;
  virtual void winRect(const ZRK_JUI::Rect& outer) = 0;
  virtual ZRK_JUI::Rect winRect() const = 0;
  virtual void winMinimized(bool minimized) = 0;
  virtual bool winMinimized() const = 0;
};

class windowRecords {
 public:
  virtual ~windowRecords() = default;
  // The main project's state; none when the solution has no main project.
  virtual std::optional<projectState> mainProjectState() = 0;
  // A new record of the document, not yet part of it.
  virtual std::shared_ptr<windowRecord> _createWindow(const std::u16string& kind, const ZRK_JUI::Rect& outer,
                                                      const windowCursor& cursor, bool opened, bool minimized) = 0;
  // The stored record of the same kind, updated from record; record
  // itself, appended, when there is none.
  virtual std::shared_ptr<windowRecord> _updateWindow(const std::shared_ptr<windowRecord>& record) = 0;
  // Appends the record at the end of the document's window list.
  virtual void addWindow(const std::shared_ptr<windowRecord>& record) = 0;
  virtual void removeWindow(const std::shared_ptr<windowRecord>& record) = 0;
};

}  // namespace zrk::ide
