#include "projectStorage/storage/mapStorage.h"

#include <algorithm>

#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/storageErrors.h"
#include "projectStorage/storage/valueStorage.h"

namespace storage {

namespace {
constexpr std::u16string_view versionKey = u"version";
}  // namespace

mapStoragePtr mapStorage::_new() { return std::make_shared<mapStorage>(); }

mapStoragePtr mapStorage::tryGetMapStorage() { return std::static_pointer_cast<mapStorage>(shared_from_this()); }

bool mapStorage::isEmpty_remove() { return pruneChildren(children_); }

bool mapStorage::tryMatchStorage(const storage& other, textComparator comparator) const {
  auto* map = dynamic_cast<const mapStorage*>(&other);
  if (!map || version() != map->version() || children_.size() != map->children_.size()) return false;
  for (auto a = children_.begin(), b = map->children_.begin(); a != children_.end(); ++a, ++b)
    if (comparator(a->first, b->first) != 0 || !a->second->tryMatchStorage(*b->second, comparator)) return false;
  return true;
}

mapStorage::children::const_iterator mapStorage::lowerBound(std::u16string_view key) const {
  return std::lower_bound(children_.begin(), children_.end(), key,
                          [](const auto& child, std::u16string_view k) { return child.first < k; });
}

mapStorage::children::iterator mapStorage::lowerBound(std::u16string_view key) {
  return std::lower_bound(children_.begin(), children_.end(), key,
                          [](const auto& child, std::u16string_view k) { return child.first < k; });
}

mapStorage::children::const_iterator mapStorage::find(std::u16string_view key) const {
  auto at = lowerBound(key);
  return at != children_.end() && at->first == key ? at : children_.end();
}

bool mapStorage::contains(std::u16string_view key) const { return find(key) != children_.end(); }

storagePtr mapStorage::tryGet(std::u16string_view key) const {
  auto at = find(key);
  return at == children_.end() ? nullptr : at->second;
}

void mapStorage::set(std::u16string key, storagePtr node) {
  if (children_.empty() || children_.back().first < key) {
    children_.emplace_back(std::move(key), std::move(node));
    return;
  }
  auto at = lowerBound(key);
  if (at != children_.end() && at->first == key)
    at->second = std::move(node);
  else
    children_.emplace(at, std::move(key), std::move(node));
}

bool mapStorage::removeKey(std::u16string_view key) {
  auto at = lowerBound(key);
  if (at == children_.end() || at->first != key) return false;
  children_.erase(at);
  return true;
}

void mapStorage::version(uint32_t value) { set(std::u16string(versionKey), valueStorage::create_unsigned(value)); }

uint32_t mapStorage::version() const {
  storagePtr child = tryGet(versionKey);
  valueStoragePtr value = child ? child->tryGetValueStorage() : nullptr;
  return value ? value->value_unsigned() : 0;
}

std::optional<storageType> mapStorage::tryGetStorageType(std::u16string_view key) const {
  storagePtr child = tryGet(key);
  if (!child) return std::nullopt;
  return child->storageType();
}

listStoragePtr mapStorage::getListStorage(std::u16string_view key) {
  if (storagePtr child = tryGet(key)) return child->getListStorage();
  auto list = listStorage::_new();
  set(std::u16string(key), list);
  return list;
}

mapStoragePtr mapStorage::getMapStorage(std::u16string_view key) {
  if (storagePtr child = tryGet(key)) return child->getMapStorage();
  auto map = _new();
  set(std::u16string(key), map);
  return map;
}

setStoragePtr mapStorage::getSetStorage(std::u16string_view key, std::u16string_view keyName) {
  if (storagePtr child = tryGet(key)) {
    setStoragePtr set = child->getSetStorage();
    if (set->keyName() != keyName) raiseTermsCannotBeMatched(set->keyName(), keyName);
    return set;
  }
  auto set = setStorage::_new(std::u16string(keyName));
  this->set(std::u16string(key), set);
  return set;
}

valueStoragePtr mapStorage::valueAt(std::u16string_view key) const {
  storagePtr child = tryGet(key);
  return child ? child->getValueStorage() : nullptr;
}

valueStoragePtr mapStorage::valueFor(std::u16string_view key) {
  if (valueStoragePtr value = valueAt(key)) return value;
  auto value = valueStorage::create({});
  set(std::u16string(key), value);
  return value;
}

void mapStorage::setValue(std::u16string_view key, std::u16string text) { valueFor(key)->value(std::move(text)); }

std::u16string mapStorage::getValue(std::u16string_view key) const {
  valueStoragePtr value = valueAt(key);
  return value ? value->value() : std::u16string();
}

void mapStorage::setValue_unsigned(std::u16string_view key, uint32_t value) { valueFor(key)->value_unsigned(value); }
void mapStorage::setValue_integer(std::u16string_view key, int32_t value) { valueFor(key)->value_integer(value); }
void mapStorage::setValue_boolean(std::u16string_view key, bool value) { valueFor(key)->value_boolean(value); }
void mapStorage::setValue_address(std::u16string_view key, uint64_t value) { valueFor(key)->value_address(value); }

uint32_t mapStorage::getValue_unsigned(std::u16string_view key) const {
  valueStoragePtr value = valueAt(key);
  return value ? value->value_unsigned() : 0;
}
int32_t mapStorage::getValue_integer(std::u16string_view key) const {
  valueStoragePtr value = valueAt(key);
  return value ? value->value_integer() : 0;
}
bool mapStorage::getValue_boolean(std::u16string_view key) const {
  valueStoragePtr value = valueAt(key);
  return value && value->value_boolean();
}
uint64_t mapStorage::getValue_address(std::u16string_view key) const {
  valueStoragePtr value = valueAt(key);
  return value ? value->value_address() : 0;
}

valueStoragePtr mapStorage::tryChangeValue(std::u16string_view key, std::u16string text) {
  if (valueStoragePtr present = valueAt(key); present && present->value() == text) return nullptr;
  valueStoragePtr value = valueFor(key);
  value->value(std::move(text));
  return value;
}

}  // namespace storage
