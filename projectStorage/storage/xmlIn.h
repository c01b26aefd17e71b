// The reader of the XML form (storage/xmlForm.h): a file, a registry value
// or a string into a new storage tree, through libxml2's text reader.
//
// A reading has three outcomes: the document (the root's key and the root
// node); a refusal (empty input, or input that ends before its root element:
// the operation fails); or an error, raised:
// - "fileSystem::cannotOpen" when a file cannot be read;
// - "xmlReader::readFailed" for XML that is not well formed (the reader's
//   message, with its "ErrorCode", "Line" and "Column");
// - the internal exception "Expecting a '%', got a '%'" (the expected and
//   the found node kind or key) for a node that does not fit the form, such
//   as a document without the declaration, a comment or CDATA section in the
//   tree, or a list element under another key;
// - the set's own errors for a set member that is no map or has no key.
// Nothing after the end of the root element is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/settingsStore.h"
#include "projectStorage/storage/storage.h"

namespace storage {

class xmlIn {
 public:
  using document = std::pair<std::u16string, storagePtr>;

  static std::optional<document> _tryLoad(std::u16string_view fileName);
  // Fails on the empty text as well. A leading U+FEFF is accepted.
  static std::optional<document> _tryLoadFromString(std::u16string_view text);
  // The value's text (registrySupport::_getRegistryValue), as a string.
  static std::optional<document> _tryLoadFromRegistry(const zrk::platform::SettingsStore& settings,
                                                      std::u16string_view keyPath, std::u16string_view valueName);
  // One document from the bytes a file holds: UTF-8 (or an encoding its
  // declaration names) with or without its byte order mark, or UTF-16 with
  // one.
  static std::optional<document> _tryDeserialize(std::string_view bytes);
};

}  // namespace storage
