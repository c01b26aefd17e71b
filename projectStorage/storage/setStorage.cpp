#include "projectStorage/storage/setStorage.h"

#include <algorithm>

#include "projectStorage/storage/mapStorage.h"
#include "projectStorage/storage/storageErrors.h"

namespace storage {

setStorage::setStorage(std::u16string keyName) : keyName_(std::move(keyName)) {}

setStoragePtr setStorage::_new(std::u16string keyName) { return std::make_shared<setStorage>(std::move(keyName)); }

setStoragePtr setStorage::tryGetSetStorage() { return std::static_pointer_cast<setStorage>(shared_from_this()); }

bool setStorage::isEmpty_remove() { return pruneChildren(members_); }

bool setStorage::tryMatchStorage(const storage& other, textComparator comparator) const {
  auto* set = dynamic_cast<const setStorage*>(&other);
  return set && keyName_ == set->keyName_ && members_.size() == set->members_.size() &&
         std::equal(members_.begin(), members_.end(), set->members_.begin(), [&](const auto& a, const auto& b) {
           return a.second->tryMatchStorage(*b.second, comparator);
         });
}

void setStorage::insertStorage(const storagePtr& node) {
  mapStoragePtr member = node->tryGetMapStorage();
  if (!member)
    throw internalException(u"Expecting a map storage, got " + std::u16string(storageTypeName(node->storageType())));
  std::u16string key = member->getValue(keyName_);
  if (key.empty()) throw internalException(u"No key (" + keyName_ + u")");
  set(std::move(key), std::move(member));
}

mapStoragePtr setStorage::tryGet(std::u16string_view key) const {
  auto it = members_.find(key);
  return it == members_.end() ? nullptr : it->second;
}

void setStorage::set(std::u16string key, mapStoragePtr member) {
  // Members read from a file written by xmlOut arrive in key order.
  if (members_.empty() || compareNoCase(members_.rbegin()->first, key) < 0) {
    members_.emplace_hint(members_.end(), std::move(key), std::move(member));
    return;
  }
  auto at = members_.lower_bound(key);
  if (at != members_.end() && compareNoCase(at->first, key) == 0) {
    // The member's own spelling of the key replaces the old one.
    auto next = std::next(at);
    auto entry = members_.extract(at);
    entry.key() = std::move(key);
    entry.mapped() = std::move(member);
    members_.insert(next, std::move(entry));
  } else {
    members_.emplace_hint(at, std::move(key), std::move(member));
  }
}

bool setStorage::removeKey(std::u16string_view key) {
  auto it = members_.find(key);
  if (it == members_.end()) return false;
  members_.erase(it);
  return true;
}

}  // namespace storage
