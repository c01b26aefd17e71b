// The all-scopes info file of an output directory: for every scope whose
// browse information the development environment holds, the scope's name
// and kind and the fingerprint and compiler fingerprint of its source. The
// development environment writes it; the compiler's record writer reads it
// to skip scope files that are current.
//
// Layout, values in the run time's binary form (little-endian numbers,
// strings as UTF-16 units and a 16-bit zero), no record headers:
//   header  name "Zarnik Info for All Scopes", major 17, minor 1, reserved 0
//           (4 bytes each)
//   entries to the end of the file: scope name (string), kind (1 byte),
//           fingerprint (8 bytes), compiler fingerprint (4 bytes)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseCommonTypes.h"

namespace zrk {

class browseScopesInfoFile {
 public:
  enum class result { sameInfo, noInfo, changedInfo };

  virtual ~browseScopesInfoFile() = default;

  // Closes a file being written; 329 on an object that writes no file.
  virtual void close() = 0;
  // Appends an entry (no test for a name written already); 329 on an object
  // that writes no file.
  virtual void writeScopeInfo(std::u16string_view scopeName, browseCommonTypes::scopeKind kind,
                              browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint) = 0;
  // From the first entry of that name (compared exactly) and kind: sameInfo
  // when both fingerprints are equal, changedInfo when one differs; noInfo
  // without such an entry.
  virtual result checkScopeInfo(std::u16string_view scopeName, browseCommonTypes::scopeKind kind,
                                browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint) const = 0;
};

class browseScopesInfoFileImpl final : public browseScopesInfoFile {
 public:
  // Creates fileName, replacing any file of that name, and writes the
  // header. A failure to create it is continued by an exception of kind
  // "browseScopesInfoFileImpl::new" with the text "Filename = " and the name.
  static std::unique_ptr<browseScopesInfoFile> _new(std::u16string_view fileName);
  // Loads fileName's table and closes it. An error opening it passes
  // unchanged; a header of another name or version loads an empty table; a
  // file that ends inside an entry, or holds a header and no entry, raises
  // 319.
  static std::unique_ptr<browseScopesInfoFile> _read(std::u16string_view fileName);
  // The same over a stream.
  static std::unique_ptr<browseScopesInfoFile> readFrom(binaryInputStream& stream);

  void close() override;
  void writeScopeInfo(std::u16string_view scopeName, browseCommonTypes::scopeKind kind,
                      browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint) override;
  result checkScopeInfo(std::u16string_view scopeName, browseCommonTypes::scopeKind kind,
                        browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint) const override;

 private:
  struct entry {
    browseCommonTypes::fingerprint fingerprint;
    uint32_t compilerFingerprint;
  };
  // A scope's key in the table: its kind, then its name.
  static std::u16string keyOf(std::u16string_view scopeName, browseCommonTypes::scopeKind kind);

  void readData(binaryInputStream& stream);
  fileOutputStream& outStream();

  std::optional<fileOutputStream> outStream_;
  // The first entry of each name and kind.
  std::unordered_map<std::u16string, entry> scopeInfo_;
};

}  // namespace zrk
