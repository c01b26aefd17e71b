// The edits a document made to its storage tree, kept so that they can be
// replayed onto the tree read again after someone else changed the file.
// An action refers to its node by object, not by copy: a replayed update
// carries the node's latest content.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "projectStorage/storage/storage.h"

class actionHistory {
 public:
  // Put the node into (on) or take it out of the set or list at the path.
  struct actSwitch {
    storage::storagePtr node;
    bool on = true;
    bool operator==(const actSwitch&) const = default;
  };
  // Store the node under key in the map at the path; in a list at the path,
  // as the "value" of the element whose "name" is key.
  struct actUpdate {
    std::u16string key;
    storage::storagePtr node;
    bool operator==(const actUpdate&) const = default;
  };
  // Two actions are equal when they are of one kind with equal texts and
  // flags and the very same node objects.
  using storageAction = std::variant<actSwitch, actUpdate>;
  // The keys from the root down to the node an action applies to; empty for
  // the root itself.
  using path = std::vector<std::u16string>;

  // Records an action. A switch whose opposite is recorded for the same path
  // cancels that entry instead; an action equal to a recorded one is not
  // recorded twice.
  void addAction(path keys, storageAction action);

  // Replays every entry, in the order of recording, onto root and then
  // forgets them all. Fails, doing nothing, when there is nothing recorded.
  // Entries whose path leads nowhere are dropped. An error raised on the way
  // (only a list element's "name" that is no value raises) passes on: the
  // entries already replayed stay applied and all entries stay recorded.
  bool tryFlushActions(const storage::storagePtr& root);

  // The entries, in the order of recording.
  const std::vector<std::pair<path, storageAction>>& action_nd() const { return entries_; }

 private:
  std::vector<std::pair<path, storageAction>> entries_;
};
