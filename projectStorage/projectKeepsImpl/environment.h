// The interfaces of the environment documents and of their records: what
// the IDE remembers about working on a project (project environment) and
// per user (user environment). Both share the common part: saved windows,
// the debugger's exception rules and the export of source positions.
//
// Records are views of map or list nodes of their document's tree: a record
// holds no data of its own, and changing it changes the document. Each
// request makes a new record object; two records over one node see each
// other's changes. "Fails" is an empty optional; enumerations (_nd) answer
// their results in order as a vector.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "projectStorage/projectKeepsImpl/environmentDomains.h"

namespace zrk {

class validator {
 public:
  virtual ~validator() = default;
  // The message that says why the record is invalid; fails when it is valid.
  virtual std::optional<std::u16string> _isInvalid() = 0;
};

// A saved window: its kind (the IDE's name for it), rectangle, source
// position and state.
class window : public validator {
 public:
  virtual void winKind(std::u16string kind) = 0;
  virtual std::u16string winKind() const = 0;
  virtual void winRect(const rct& rectangle) = 0;
  virtual rct winRect() const = 0;
  virtual void winCursor(const sourceCursor& cursor) = 0;
  virtual sourceCursor winCursor() const = 0;
  virtual void winOpened(bool opened) = 0;
  virtual bool winOpened() const = 0;
  virtual void winMinimized(bool minimized) = 0;
  virtual bool winMinimized() const = 0;
};

// A rule of the debugger: which exceptions, and what to do when one comes.
class exception {
 public:
  using exceptionType = exceptionDomains::exceptionType;
  using exceptionResponse = exceptionDomains::exceptionResponse;

  virtual ~exception() = default;
  virtual void exType(const exceptionType& type) = 0;
  virtual exceptionType exType() const = 0;
  virtual void exResponse(const exceptionResponse& response) = 0;
  virtual exceptionResponse exResponse() const = 0;
  virtual void exComment(std::u16string comment) = 0;
  virtual std::u16string exComment() const = 0;
  virtual void exEnable(bool enable) = 0;
  virtual bool exEnable() const = 0;
};

// A bookmark or a breakpoint.
class bookmark : public validator {
 public:
  using bookmarkAddress = bookmarkDomains::bookmarkAddress;
  using bookmarkKind = bookmarkDomains::bookmarkKind;

  virtual void bmAddress(const bookmarkAddress& address) = 0;
  virtual bookmarkAddress bmAddress() = 0;
  virtual void bmKind(const bookmarkKind& kind) = 0;
  virtual bookmarkKind bmKind() const = 0;
  virtual void bmComment(std::u16string comment) = 0;
  virtual std::u16string bmComment() const = 0;
  virtual void bpAction(std::u16string action) = 0;
  virtual std::u16string bpAction() const = 0;
};

// A project's run and debug settings and per-project flags.
class settings {
 public:
  virtual ~settings() = default;
  virtual void currentPlatform(std::u16string text) = 0;
  virtual std::u16string currentPlatform() const = 0;
  virtual void executableFile(std::u16string text) = 0;
  virtual std::u16string executableFile() const = 0;
  virtual void externalProject(std::u16string text) = 0;
  virtual std::u16string externalProject() const = 0;
  virtual void workingFolder(std::u16string text) = 0;
  virtual std::u16string workingFolder() const = 0;
  virtual void resourceUpdateTime(std::u16string text) = 0;
  virtual std::u16string resourceUpdateTime() const = 0;
  virtual void breakOnException(bool on) = 0;
  virtual bool breakOnException() const = 0;
  virtual void noticeSaving(bool on) = 0;
  virtual bool noticeSaving() const = 0;
  virtual void readmeWasOpen(bool on) = 0;
  virtual bool readmeWasOpen() const = 0;
};

// Texts the user entered in one place of the IDE, most recent first.
class history {
 public:
  // Less than, equal to or greater than 0.
  using comparatorFunction = std::function<int(std::u16string_view, std::u16string_view)>;

  virtual ~history() = default;
  virtual std::vector<std::u16string> _getHistoryList() = 0;
  // "" when the history is empty.
  virtual std::u16string _getLastValue() = 0;
  // Makes the text the most recent entry: every equal entry goes first,
  // and at the element limit the oldest entry is dropped.
  virtual void addValue(std::u16string value) = 0;
  // Removes every entry the comparator finds equal.
  virtual void removeValue(std::u16string_view value) = 0;
  virtual std::optional<uint32_t> _tryGetIndex(std::u16string_view value) = 0;
  virtual void clearHistory() = 0;
  virtual void elementLimit(uint32_t limit) = 0;
  virtual void comparator(comparatorFunction compare) = 0;
};

// The find options of the user environment.
class userSettings {
 public:
  virtual ~userSettings() = default;
  virtual void regularExpression(bool on) = 0;
  virtual bool regularExpression() const = 0;
  virtual void wholeWords(bool on) = 0;
  virtual bool wholeWords() const = 0;
  virtual void caseSensitive(bool on) = 0;
  virtual bool caseSensitive() const = 0;
  virtual void inSelection(bool on) = 0;
  virtual bool inSelection() const = 0;
  virtual void incrementalFind(bool on) = 0;
  virtual bool incrementalFind() const = 0;
};

// What the two environments share. An argument record must be one this
// library made; another object raises the invalid object conversion
// error (306).
class commonEnvironment {
 public:
  using windowKind = std::u16string;
  using cursorList = std::vector<sourceCursor>;

  virtual ~commonEnvironment() = default;
  // New records, not added to the document.
  virtual std::shared_ptr<window> _createWindow(windowKind kind, const rct& rectangle, const sourceCursor& cursor,
                                                bool opened, bool minimized) = 0;
  virtual std::shared_ptr<window> _updateWindow(const std::shared_ptr<window>& window) = 0;
  virtual void addWindow(const std::shared_ptr<window>& window) = 0;
  // Removes that very record's map; another map with the same content stays.
  virtual void removeWindow(const std::shared_ptr<window>& window) = 0;
  virtual std::vector<std::shared_ptr<window>> _getWindow_nd() = 0;
  virtual std::shared_ptr<exception> _createException(const exception::exceptionType& type,
                                                      const exception::exceptionResponse& response,
                                                      std::u16string comment, bool enable) = 0;
  // The export text (root "export") of the cursors and the records' own
  // maps (pruned in memory as a save prunes them).
  virtual std::u16string _exportExceptions(const cursorList& cursors,
                                           const std::vector<std::shared_ptr<exception>>& rules) = 0;
  // The rules of an export text; fails when it holds none. A text that is
  // not in the XML form raises the reader's error.
  virtual std::optional<std::vector<std::shared_ptr<exception>>> _tryImportExceptions(std::u16string_view text) = 0;
  virtual void addException(const std::shared_ptr<exception>& rule) = 0;
  virtual void removeException(const std::shared_ptr<exception>& rule) = 0;
  virtual std::vector<std::shared_ptr<exception>> _getException_nd() = 0;
  virtual std::u16string _exportCursors(const cursorList& cursors) = 0;
  virtual std::optional<cursorList> _tryImportCursors(std::u16string_view text) = 0;
  virtual void saveEnvironment() = 0;
};

class projectEnvironment : public commonEnvironment {
 public:
  // Receives reports of invalid records: who reports, and the message.
  using eventRecorderRoutine_pp = std::function<void(const programPoint&, const std::u16string&)>;

  virtual std::shared_ptr<settings> _getSettings() = 0;
  virtual std::shared_ptr<history> _getHistory(std::u16string_view name) = 0;
  virtual std::shared_ptr<bookmark> _createBookmark(const bookmark::bookmarkAddress& address,
                                                    const bookmark::bookmarkKind& kind, std::u16string comment,
                                                    std::u16string action) = 0;
  virtual std::u16string _exportBookmarks(const cursorList& cursors,
                                          const std::vector<std::shared_ptr<bookmark>>& bookmarks) = 0;
  // Breakpoints true: the breakpoints of the text; false: its plain
  // bookmarks. Fails when there are none.
  virtual std::optional<std::vector<std::shared_ptr<bookmark>>> _tryImportBookmarks(std::u16string_view text,
                                                                                    bool breakpoints) = 0;
  virtual void addBookmark(const std::shared_ptr<bookmark>& bookmark) = 0;
  virtual void removeBookmark(const std::shared_ptr<bookmark>& bookmark) = 0;
  virtual std::vector<std::shared_ptr<bookmark>> _getBookmark_nd() = 0;
  virtual std::shared_ptr<window> _getWindowStruct(std::u16string fileName) = 0;
  virtual uint32_t _getBookmarkCount() = 0;
  virtual uint32_t _getWindowCount() = 0;
  virtual void eventRecorder(eventRecorderRoutine_pp routine) = 0;
};

class userEnvironment : public commonEnvironment {
 public:
  virtual std::shared_ptr<userSettings> _getSettings() = 0;
};

}  // namespace zrk
