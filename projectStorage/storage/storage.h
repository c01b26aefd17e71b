// The storage tree: the generic in-memory form of every document of the
// library. A tree is made of four kinds of node: a value (a text leaf), a map
// (children under unique string keys), a list (children in order, with an
// element limit) and a set (map nodes filed under the value of one named key
// inside each). Nodes are shared by reference: one node may be reachable from
// a tree and from an action history at once, so they are held through
// std::shared_ptr and nobody frees one explicitly.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace storage {

enum class storageType { storageValue, storageMap, storageList, storageSet };

// "storageValue", "storageMap", "storageList" or "storageSet": the kind's
// name as messages show it.
std::u16string_view storageTypeName(storageType kind);

// A comparison of two texts: less than, equal to or greater than 0.
using textComparator = int (*)(std::u16string_view, std::u16string_view);
// Code unit by code unit, with case: the order of map keys.
int compareOrdinal(std::u16string_view a, std::u16string_view b);
// Without regard to letter case: the order of set members, and the
// comparator the documents pass to tryMatchStorage.
int compareNoCase(std::u16string_view a, std::u16string_view b);

class storage;
class valueStorage;
class mapStorage;
class listStorage;
class setStorage;
using storagePtr = std::shared_ptr<storage>;
using valueStoragePtr = std::shared_ptr<valueStorage>;
using mapStoragePtr = std::shared_ptr<mapStorage>;
using listStoragePtr = std::shared_ptr<listStorage>;
using setStoragePtr = std::shared_ptr<setStorage>;

// The interface every node implements. Nodes are made through the node
// classes' own creators (create, _new), which hand out shared pointers.
class storage : public std::enable_shared_from_this<storage> {
 public:
  virtual ~storage() = default;

  virtual ::storage::storageType storageType() const = 0;
  // A value always has content; a map, list or set when it holds a child.
  virtual bool hasContent() const = 0;

  // This node as the node class asked for. The get forms raise the run
  // time's invalid object conversion error (306) for a node of another kind;
  // the try forms answer null instead.
  valueStoragePtr getValueStorage();
  mapStoragePtr getMapStorage();
  listStoragePtr getListStorage();
  setStoragePtr getSetStorage();
  virtual valueStoragePtr tryGetValueStorage() { return nullptr; }
  virtual mapStoragePtr tryGetMapStorage() { return nullptr; }
  virtual listStoragePtr tryGetListStorage() { return nullptr; }
  virtual setStoragePtr tryGetSetStorage() { return nullptr; }

  // Prunes the subtree of values that hold nothing worth keeping and of the
  // maps, sets and one-element lists that pruning leaves empty; answers
  // whether this node is empty now.
  virtual bool isEmpty_remove() = 0;

  // Succeeds when the other subtree has the same shape and, by the
  // comparator, the same keys and texts.
  virtual bool tryMatchStorage(const storage& other, textComparator comparator) const = 0;

 protected:
  storage() = default;
  storage(const storage&) = delete;
  storage& operator=(const storage&) = delete;

  // The pruning of a map's or a set's children: each child present at the
  // start is pruned once, in key order, and removed when that leaves it
  // empty. Answers whether no child is left.
  template <typename Children>
  static bool pruneChildren(Children& children) {
    for (auto it = children.begin(); it != children.end();) {
      auto child = it->second;
      it = child->isEmpty_remove() ? children.erase(it) : std::next(it);
    }
    return children.empty();
  }
};

}  // namespace storage
