// A list node: children in order, with an element limit. insert appends
// while the list holds fewer than the limit; insertFirst puts a node in
// front and, at the limit, drops the last one, so that a list used that way
// keeps the newest entries, newest first.
#pragma once

#include <deque>

#include "projectStorage/storage/storage.h"

namespace storage {

class listStorage final : public storage {
 public:
  using elements = std::deque<storagePtr>;

  listStorage() = default;
  static listStoragePtr _new();

  ::storage::storageType storageType() const override { return storageType::storageList; }
  bool hasContent() const override { return !elements_.empty(); }
  listStoragePtr tryGetListStorage() override;
  bool isEmpty_remove() override;
  bool tryMatchStorage(const storage& other, textComparator comparator) const override;

  bool isEmpty() const { return elements_.empty(); }
  // Succeeds when the list holds this very node object.
  bool contains(const storagePtr& node) const;
  // The elements in order.
  const elements& getAll_nd() const { return elements_; }
  // Appends node when the list holds fewer elements than its limit; else
  // does nothing.
  void insert(storagePtr node);
  // Puts node first; at (or above) the limit the node that is then last
  // goes: its first occurrence in the list is removed.
  void insertFirst(storagePtr node);
  // Removes the first occurrence of this very node object, when there is one.
  void remove(const storagePtr& node);
  void clear() { elements_.clear(); }

  // Initially 4294967295, no limit. Lowering it removes nothing.
  void elementLimit(uint32_t limit) { elementLimit_ = limit; }
  uint32_t elementCount() const { return static_cast<uint32_t>(elements_.size()); }

 private:
  elements elements_;
  uint32_t elementLimit_ = UINT32_MAX;
};

}  // namespace storage
