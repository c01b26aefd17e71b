// A map node: children under unique keys, in ordinal order of the keys'
// UTF-16 code units (two keys that differ only in letter case are two keys;
// upper-case letters sort first). The map's version is its child value
// under the key "version".
//
// The children are a vector sorted by key: look-ups are binary searches,
// and children that arrive in key order (as a file written by xmlOut
// delivers them) are appended; maps hold a handful of children, so an
// insertion in the middle moves little.
#pragma once

#include <optional>
#include <vector>

#include "projectStorage/storage/storage.h"

namespace storage {

class mapStorage final : public storage {
 public:
  using children = std::vector<std::pair<std::u16string, storagePtr>>;

  mapStorage() = default;
  static mapStoragePtr _new();

  ::storage::storageType storageType() const override { return storageType::storageMap; }
  bool hasContent() const override { return !children_.empty(); }
  mapStoragePtr tryGetMapStorage() override;
  bool isEmpty_remove() override;
  bool tryMatchStorage(const storage& other, textComparator comparator) const override;

  // The map itself.
  bool isEmpty() const { return children_.empty(); }
  size_t size() const { return children_.size(); }
  bool contains(std::u16string_view key) const;
  // The child under key, or null.
  storagePtr tryGet(std::u16string_view key) const;
  // Stores node under key, replacing any earlier child.
  void set(std::u16string key, storagePtr node);
  // Succeeds when there was a child under key.
  bool removeKey(std::u16string_view key);
  void clear() { children_.clear(); }
  // (key, child) in key order.
  const children& getAll_nd() const { return children_; }
  // Makes room for n children.
  void reserve(size_t n) { children_.reserve(n); }

  // The child value "version" read as unsigned: 0 when there is none or it
  // is no value. The write stores a new value node.
  void version(uint32_t value);
  uint32_t version() const;

  // The kind of the child under key; fails when there is none.
  std::optional<::storage::storageType> tryGetStorageType(std::u16string_view key) const;

  // The child list, map or set under key, stored new and empty when absent.
  // A child of another kind raises the invalid object conversion error (306);
  // a set made with another key name raises the terms-cannot-be-matched
  // error (333).
  using storage::getListStorage;
  using storage::getMapStorage;
  using storage::getSetStorage;
  listStoragePtr getListStorage(std::u16string_view key);
  mapStoragePtr getMapStorage(std::u16string_view key);
  setStoragePtr getSetStorage(std::u16string_view key, std::u16string_view keyName);

  // The text of the child value under key, "" when absent; a child of
  // another kind raises 306. setValue changes the text of the value node
  // that is there (the node object stays) or stores a new one. The typed
  // pairs read through the value's typed views: a missing key reads 0 or
  // false.
  void setValue(std::u16string_view key, std::u16string text);
  std::u16string getValue(std::u16string_view key) const;
  void setValue_unsigned(std::u16string_view key, uint32_t value);
  uint32_t getValue_unsigned(std::u16string_view key) const;
  void setValue_integer(std::u16string_view key, int32_t value);
  int32_t getValue_integer(std::u16string_view key) const;
  void setValue_boolean(std::u16string_view key, bool value);
  bool getValue_boolean(std::u16string_view key) const;
  void setValue_address(std::u16string_view key, uint64_t value);
  uint64_t getValue_address(std::u16string_view key) const;

  // Sets the text under key and returns its value node; fails (null), and
  // changes nothing, when the text there is already exactly text.
  valueStoragePtr tryChangeValue(std::u16string_view key, std::u16string text);

 private:
  // The value node under key: null when absent, 306 for another kind.
  valueStoragePtr valueAt(std::u16string_view key) const;
  // The value node under key, stored new when absent.
  valueStoragePtr valueFor(std::u16string_view key);
  // The first child whose key is not less than key.
  children::const_iterator lowerBound(std::u16string_view key) const;
  children::iterator lowerBound(std::u16string_view key);
  // The child under key, or end.
  children::const_iterator find(std::u16string_view key) const;

  children children_;
};

}  // namespace storage
