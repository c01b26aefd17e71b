// A set node: map nodes, each filed under the text of its own child value
// named by the set's key name. Member keys compare without regard to letter
// case, so two members whose keys differ only in case are one member.
#pragma once

#include <map>

#include "projectStorage/storage/storage.h"

namespace storage {

class setStorage final : public storage {
 public:
  struct keyLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return compareNoCase(a, b) < 0; }
  };
  using members = std::map<std::u16string, mapStoragePtr, keyLess>;

  explicit setStorage(std::u16string keyName);
  static setStoragePtr _new(std::u16string keyName);

  ::storage::storageType storageType() const override { return storageType::storageSet; }
  bool hasContent() const override { return !members_.empty(); }
  setStoragePtr tryGetSetStorage() override;
  bool isEmpty_remove() override;
  bool tryMatchStorage(const storage& other, textComparator comparator) const override;

  const std::u16string& keyName() const { return keyName_; }
  // Files a map node under its value keyName, replacing a member with an
  // equal key. Raises the internal exception "Expecting a map storage, got
  // %" for another kind of node and "No key (%)" for a map without that
  // value (or with an empty one); the set is then unchanged.
  void insertStorage(const storagePtr& node);

  bool isEmpty() const { return members_.empty(); }
  size_t size() const { return members_.size(); }
  bool contains(std::u16string_view key) const { return members_.find(key) != members_.end(); }
  // The member under key, or null.
  mapStoragePtr tryGet(std::u16string_view key) const;
  // Files member under key, replacing a member with an equal key.
  void set(std::u16string key, mapStoragePtr member);
  // Succeeds when there was a member under key.
  bool removeKey(std::u16string_view key);
  void clear() { members_.clear(); }
  // (key, member) in key order.
  const members& getAll_nd() const { return members_; }

 private:
  members members_;
  std::u16string keyName_;
};

}  // namespace storage
