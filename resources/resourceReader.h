// The reader: the listing of the resources of a .res file or an executable,
// and the data of one resource by type and id.
//
// Listing codes: a resource type (1 to 6, 9, 10, 15, 16) is its number, any
// other type 99; a resource is 100 + its id or, when named by a text, 100 +
// its sequence number among the text-named resources of the file (from 1),
// with the name as its text. Icon and cursor groups (14, 12) give no
// elements: each names the element of its first image (its text name, or its
// id in decimal). In a .res file every entry gives its type element and its
// resource element; in an executable each type's element is followed by its
// resources. The listing has no fixed limit.
//
// A .res file must start with the empty entry; its walk ends at the first
// header that does not hold together. A group whose first image is not
// listed before it names nothing, and the walk goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/byteSource.h"

namespace ZrkResource {

struct ListingElement {
  int32_t code;
  std::u16string name;
};
using Listing = std::vector<ListingElement>;

Listing listResFile(const ByteSource& file);
Listing listExecutable(const ByteSource& file);

// Where the data of a resource lies.
struct EntryPlace {
  uint64_t offset;
  uint32_t size;
};

// The first resource of the (ordinal) type whose id, or sequence number
// when it is named by a text, is id.
std::optional<EntryPlace> findResEntry(const ByteSource& file, uint16_t type, int32_t id);
std::optional<EntryPlace> findPeEntry(const ByteSource& file, uint16_t type, int32_t id);

namespace listingStatus {
inline constexpr int done = 0;
inline constexpr int cannotOpen = 2;
}  // namespace listingStatus

// The file the res_get_ functions read, and its kind.
class ResReader {
 public:
  // Lists file and makes it the reader's file. The kind comes from the
  // extension (the text after the last '.' among the last four characters):
  // res or RES a .res file; exe, EXE, dll or DLL an executable; anything
  // else (mixed case too) lists nothing. Answers listingStatus::cannotOpen
  // (nothing listed) when the file cannot be opened.
  int listTypes(std::u16string_view file, Listing& listing);

  // Opens the reader's file; nullptr when it cannot be opened.
  std::unique_ptr<FileSource> open() const;
  // The data of a resource of the reader's file, opened as source.
  std::optional<std::vector<uint8_t>> entryData(const ByteSource& source, uint16_t type, int32_t id) const;

 private:
  std::u16string fileName_;
  bool executable_ = true;
};

}  // namespace ZrkResource
