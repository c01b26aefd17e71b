// The writer of the XML form (storage/xmlForm.h): a storage tree as a file,
// a UTF-16 string, a registry value, or an entry of the debug log.
#pragma once

#include <string>
#include <string_view>

#include "platform/settingsStore.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/storage.h"

namespace storage {

class xmlOut {
 public:
  // The output code pages: UTF-8 for files, UTF-16 for strings.
  static constexpr uint32_t utf8 = 65001;
  static constexpr uint32_t utf16 = 1200;

  // A writer into its own buffer; for UTF-8 the byte order mark comes first.
  explicit xmlOut(uint32_t codePage = utf8);

  // Writes one whole document: the declaration, then tree under rootKey by
  // its kind (the root is written even without content). With removeEmpty
  // the tree is pruned first (storage::isEmpty_remove), in the caller's
  // memory too. A key that cannot form an XML name, or a text with a
  // character XML cannot carry, raises "xmlWriter::invalidInput" and leaves
  // the writer's output incomplete.
  void serialize(std::u16string_view rootKey, storage& tree, bool removeEmpty);
  // What serialize wrote: as UTF-16 text, without a byte order mark; and
  // as the bytes a file holds (UTF-8 writer only): the byte order mark and
  // the text in UTF-8.
  std::u16string text() const;
  const std::string& fileBytes() const { return out_; }

  // Writes the document into the file unless the file holds these very
  // bytes already (then neither its bytes nor its times change), through a
  // temporary file renamed over it (documentFile::write); then adds the
  // debug log entry (saveIntoLog) for the file name with ".log" appended.
  // A failure to write raises the file error (documentFile::write).
  static void save(documentFile& file, std::u16string_view rootKey, storage& tree, bool removeEmpty,
                   const zrk::platform::SettingsStore& settings);
  // The document as a UTF-16 string, without a byte order mark.
  static std::u16string _saveIntoString(std::u16string_view rootKey, storage& tree, bool removeEmpty);
  // The string form stored as a multi-string value (registrySupport).
  static void saveIntoRegistry(zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                               std::u16string_view valueName, std::u16string_view rootKey, storage& tree,
                               bool removeEmpty);
  // When the debug switch is on, appends to the log file two CR LF pairs,
  // "--- <time> <date> ---", CR LF, and the document's file bytes;
  // otherwise does nothing. A log that cannot be written raises
  // "fileSystem::cannotWrite".
  static void saveIntoLog(const zrk::platform::SettingsStore& settings, std::u16string_view logFileName,
                          std::u16string_view rootKey, storage& tree, bool removeEmpty);

 private:
  void line(int depth);
  void writeNode(std::u16string_view key, storage& node, int depth);

  uint32_t codePage_;
  std::string out_;
};

}  // namespace storage
