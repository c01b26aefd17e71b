// The project environment document over one file (root "environment"), read
// once when it is made: a missing or foreign file gives an empty document,
// which its first save writes over (keeping the foreign bytes aside first).
// The empty file name is a document in memory only.
//
// Keys: "version" (2, written by every save), the lists "window",
// "exception" and "breakpoint" (bookmarks and breakpoints together), the map
// "setting" and the map of lists "historic".
#pragma once

#include <memory>

#include "platform/settingsStore.h"
#include "projectStorage/projectKeepsImpl/commonEnvironmentSupport.h"
#include "projectStorage/storage/documentFile.h"

namespace ide::storage {

class projectEnvironmentImpl final : public commonEnvironmentSupport<zrk::projectEnvironment> {
 public:
  // settings: where the writer's debug switch is read.
  projectEnvironmentImpl(std::u16string fileName, zrk::platform::SettingsStore settings);
  static std::shared_ptr<zrk::projectEnvironment> _new(const std::u16string& fileName,
                                                       zrk::platform::SettingsStore settings);

  // The stored window of the same kind (the first one, kind compared with
  // case) takes the window's rectangle, position and flags and is
  // returned; with none stored the window is added and returned.
  std::shared_ptr<zrk::window> _updateWindow(const std::shared_ptr<zrk::window>& window) override;
  std::vector<std::shared_ptr<zrk::window>> _getWindow_nd() override;
  // A rule whose type is etCode(0) is removed from the list, not answered.
  std::vector<std::shared_ptr<zrk::exception>> _getException_nd() override;
  // Writes the file with version 2; nothing for the empty name.
  void saveEnvironment() override;

  std::shared_ptr<zrk::settings> _getSettings() override;
  std::shared_ptr<zrk::history> _getHistory(std::u16string_view name) override;
  std::shared_ptr<zrk::bookmark> _createBookmark(const zrk::bookmark::bookmarkAddress& address,
                                                 const zrk::bookmark::bookmarkKind& kind, std::u16string comment,
                                                 std::u16string action) override;
  std::u16string _exportBookmarks(const cursorList& cursors,
                                  const std::vector<std::shared_ptr<zrk::bookmark>>& bookmarks) override;
  std::optional<std::vector<std::shared_ptr<zrk::bookmark>>> _tryImportBookmarks(std::u16string_view text,
                                                                                 bool breakpoints) override;
  void addBookmark(const std::shared_ptr<zrk::bookmark>& bookmark) override;
  void removeBookmark(const std::shared_ptr<zrk::bookmark>& bookmark) override;
  // Invalid records are reported to the event recorder and passed over;
  // they stay stored and counted.
  std::vector<std::shared_ptr<zrk::bookmark>> _getBookmark_nd() override;
  std::shared_ptr<zrk::window> _getWindowStruct(std::u16string fileName) override;
  uint32_t _getBookmarkCount() override { return bookmarks()->elementCount(); }
  uint32_t _getWindowCount() override { return windows()->elementCount(); }
  void eventRecorder(eventRecorderRoutine_pp routine) override { eventRecorder_ = std::move(routine); }

 private:
  ::storage::listStoragePtr bookmarks() { return rootStorage_->getListStorage(u"breakpoint"); }
  // The record's message, reported; fails when the record is valid.
  bool reportedInvalid(zrk::validator& record, std::u16string_view operationName);

  ::storage::documentFile file_;
  zrk::platform::SettingsStore settings_;
  eventRecorderRoutine_pp eventRecorder_;
};

}  // namespace ide::storage
