#include "projectStorage/actionHistory/actionHistory.h"

#include <algorithm>
#include <optional>

#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/valueStorage.h"

using namespace storage;

namespace {

std::optional<actionHistory::storageAction> counterAction(const actionHistory::storageAction& action) {
  if (auto* s = std::get_if<actionHistory::actSwitch>(&action)) return actionHistory::actSwitch{s->node, !s->on};
  return std::nullopt;
}

// The child under key of a map (keys compared exactly) or of a set (without
// regard to case); null when there is none or node is neither.
storagePtr childOf(const storagePtr& node, std::u16string_view key) {
  if (mapStoragePtr map = node->tryGetMapStorage()) return map->tryGet(key);
  if (setStoragePtr set = node->tryGetSetStorage()) return set->tryGet(key);
  return nullptr;
}

void applyUpdate(const storagePtr& target, const actionHistory::actUpdate& update) {
  if (mapStoragePtr map = target->tryGetMapStorage()) {
    map->set(update.key, update.node);
  } else if (listStoragePtr list = target->tryGetListStorage()) {
    for (const storagePtr& element : list->getAll_nd()) {
      mapStoragePtr entry = element->tryGetMapStorage();
      if (!entry) continue;
      storagePtr name = entry->tryGet(u"name");
      if (name && name->getValueStorage()->value() == update.key) {
        entry->set(u"value", update.node);
        return;
      }
    }
  }
}

void applySwitch(const storagePtr& target, const actionHistory::actSwitch& change) {
  if (setStoragePtr set = target->tryGetSetStorage()) {
    mapStoragePtr member = change.node->tryGetMapStorage();
    if (!member) return;
    std::u16string key = member->getValue(set->keyName());
    if (change.on)
      set->set(key, member);
    else
      set->removeKey(key);
  } else if (listStoragePtr list = target->tryGetListStorage()) {
    if (change.on)
      list->insert(change.node);
    else
      list->remove(change.node);
  }
}

void send(const storagePtr& node, const actionHistory::path& keys, size_t depth,
          const actionHistory::storageAction& action) {
  if (depth < keys.size()) {
    if (storagePtr child = childOf(node, keys[depth])) send(child, keys, depth + 1, action);
    return;
  }
  if (auto* update = std::get_if<actionHistory::actUpdate>(&action))
    applyUpdate(node, *update);
  else
    applySwitch(node, std::get<actionHistory::actSwitch>(action));
}

}  // namespace

void actionHistory::addAction(path keys, storageAction action) {
  if (auto counter = counterAction(action)) {
    auto it = std::find(entries_.begin(), entries_.end(), std::pair(keys, *counter));
    if (it != entries_.end()) {
      entries_.erase(it);
      return;
    }
  }
  if (std::find(entries_.begin(), entries_.end(), std::pair(keys, action)) != entries_.end()) return;
  entries_.emplace_back(std::move(keys), std::move(action));
}

bool actionHistory::tryFlushActions(const storagePtr& root) {
  if (entries_.empty()) return false;
  for (const auto& [keys, action] : entries_) send(root, keys, 0, action);
  entries_.clear();
  return true;
}
