// What the documents share: loading a root map that starts empty when its
// file is missing or not of the document's kind, and the texts of a list of
// values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

// Succeeds when name names a file (not a folder).
bool fileExists(std::u16string_view name);

// The root map of the file when the file reads as one document whose root is
// a map named exactly rootName; otherwise (empty name, no such file, an error
// while reading, another root) a new empty map. When an existing file did not
// load, its bytes are kept before the document's first save replaces them
// (documentFile::keepBeforeReplacing).
::storage::mapStoragePtr loadRootOrEmpty(::storage::documentFile& file, std::u16string_view rootName);

// The texts of the list's elements, in order; an element that is no value
// raises the invalid object conversion error (306).
std::vector<std::u16string> valueTexts(::storage::listStorage& list);

// A new list of one value node per text, in order.
::storage::listStoragePtr valueList(const std::vector<std::u16string>& texts);

}  // namespace ide::storage
