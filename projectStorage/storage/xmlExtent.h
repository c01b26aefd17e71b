// Where the parts of an XML document lie in its bytes, found before the XML
// reader sees them: whether it begins with the declaration, whether anything
// follows that, and where its root element ends. The reader is then given
// the bytes up to that end only, so that nothing after the root element (a
// debug dump appended to the file, say) is ever parsed.
//
// The bytes are UTF-8 or another encoding that keeps ASCII's bytes (UTF-16
// is turned into UTF-8 before). The scan follows markup only as far as it
// needs to find the end: tags with their quoted attribute values, comments,
// CDATA sections and processing instructions. It may be wrong only on
// documents that are not well formed, and then the reader reports them
// anyway: a well-formed prefix always ends where the root element ends.
#pragma once

#include <cstddef>
#include <string_view>

namespace storage::xmlExtent {

struct extent {
  size_t start = 0;         // after a UTF-8 byte order mark
  bool declaration = false;  // the document begins with "<?xml" and white space or "?"
  bool empty = false;        // nothing but white space after the declaration, or at all
  size_t end = 0;            // just after the root element, or the whole size when not found
};

extent scan(std::string_view bytes);

}  // namespace storage::xmlExtent
