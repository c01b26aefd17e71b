// The XML form of a storage tree, shared by its writer (xmlOut) and its
// reader (xmlIn).
//
// A document, as a file: the UTF-8 byte order mark EF BB BF; the declaration
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
// (its string form is UTF-16 without a byte order mark and names UTF-16);
// then the root node under the root key, and nothing else: no comments,
// processing instructions, document type, CDATA sections or namespaces.
//
// Nodes:
// - A map, list or set is an element named by its key, a hyphen and "map",
//   "list" or "set". A map's value children are its attributes (in key
//   order, only those with text); then its other children that have content
//   follow as elements under their own keys, in key order. A list's elements
//   that have content are written under the list's own key, in order. A set
//   has one attribute, "key", its key name, and each member as a map under
//   the set's key, with or without content.
// - A value that stands as an element (a list element, or the root) is an
//   element named by its key alone, its text as character data; an empty
//   text gives a start and an end tag with nothing between.
// - An element without child elements is one empty-element tag, attributes
//   included ("<c-map d="x" />"); value elements never are.
//
// Layout: every element starts on a new line (CR LF), indented by two spaces
// per level; the document ends with the root's last tag, no line end.
// Escaping: "&", "<" and ">" in character data and attribute values; in
// attribute values also the double quote, and tab, line feed and carriage
// return as character references (so that attribute-value normalisation
// gives them back); a carriage return in character data as "&#13;" (line-end
// normalisation would turn it into a line feed).
//
// Reading splits an element name at every hyphen: exactly two parts whose
// second is a kind word in any letter case give that kind under the first;
// any other name is a value named by the whole name. So a key that holds a
// hyphen does not come back unchanged, and the writer refuses a key that
// cannot form an XML name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "projectStorage/storage/storage.h"

namespace storage::xmlForm {

// What follows the key in an element's name: "-map", "-list", "-set", or
// nothing for a value.
std::string_view kindSuffix(storageType kind);

struct elementKey {
  std::u16string key;
  storageType kind;  // storageValue, storageMap, storageList (a list or a set)
};
// What an element name stands for, as reading takes it.
elementKey splitElementName(std::u16string_view name);

}  // namespace storage::xmlForm
