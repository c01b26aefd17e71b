#include "projectStorage/storage/listStorage.h"

#include <algorithm>

namespace storage {

listStoragePtr listStorage::_new() { return std::make_shared<listStorage>(); }

listStoragePtr listStorage::tryGetListStorage() { return std::static_pointer_cast<listStorage>(shared_from_this()); }

bool listStorage::isEmpty_remove() {
  if (elements_.size() == 1) {
    storagePtr only = elements_.front();
    if (only->isEmpty_remove()) remove(only);
  }
  return elements_.empty();
}

bool listStorage::tryMatchStorage(const storage& other, textComparator comparator) const {
  auto* list = dynamic_cast<const listStorage*>(&other);
  return list && elements_.size() == list->elements_.size() &&
         std::equal(elements_.begin(), elements_.end(), list->elements_.begin(),
                    [&](const storagePtr& a, const storagePtr& b) { return a->tryMatchStorage(*b, comparator); });
}

bool listStorage::contains(const storagePtr& node) const {
  return std::find(elements_.begin(), elements_.end(), node) != elements_.end();
}

void listStorage::insert(storagePtr node) {
  if (elementCount() < elementLimit_) elements_.push_back(std::move(node));
}

void listStorage::insertFirst(storagePtr node) {
  bool atLimit = elementCount() >= elementLimit_;
  elements_.push_front(std::move(node));
  if (atLimit) remove(storagePtr(elements_.back()));
}

void listStorage::remove(const storagePtr& node) {
  auto it = std::find(elements_.begin(), elements_.end(), node);
  if (it != elements_.end()) elements_.erase(it);
}

}  // namespace storage
