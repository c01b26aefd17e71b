// The export text of the environments (the IDE carries it on the
// clipboard): the string form of a map "export" holding the list "cursor"
// (term texts of source positions) and, for exported records, the list
// "item" (the records' own maps).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/projectKeepsImpl/environmentTerms.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

// The text of the cursors and, when given, the items. Pruning acts on the
// items' maps in memory too, as a save would.
std::u16string exportText(const environmentTerms& terms, const zrk::commonEnvironment::cursorList& cursors,
                          const std::vector<::storage::mapStoragePtr>* items);

// The elements of "item", in order; fails for an empty text, one that ends
// before its root, and a root that is no map or holds no list "item". A
// text not in the XML form raises the reader's error.
std::optional<std::vector<::storage::storagePtr>> tryImportItems(std::u16string_view text);

// The positions of "cursor" that read as source positions, in order (other
// elements are passed over); fails when there are none.
std::optional<zrk::commonEnvironment::cursorList> tryImportCursors(const environmentTerms& terms,
                                                                   std::u16string_view text);

}  // namespace ide::storage
