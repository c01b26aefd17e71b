#include "linker/linkModel.h"

namespace zrk::link {

Dictionary::EnterResult Dictionary::enter(const Name* name, uint32_t memberOffset) {
  if (buckets_.empty()) buckets_.assign(bucketCount, nullptr);
  Entry*& head = buckets_[nameHash(name->text()) % bucketCount];
  for (Entry* entry = head; entry; entry = entry->next)
    if (entry->name == name) return entry->offset == memberOffset ? EnterResult::same : EnterResult::conflict;
  head = &entries_.emplace_back(Entry{head, name, memberOffset});
  return EnterResult::added;
}

uint32_t Dictionary::find(const Name* name) const {
  if (buckets_.empty()) return 0;
  for (const Entry* entry = buckets_[nameHash(name->text()) % bucketCount]; entry; entry = entry->next)
    if (entry->name == name) return entry->offset;
  return 0;
}

LinkModel::LinkModel(BlockPools& pools)
    : names(pools), symbolBuckets_(symbolBuckets, nullptr), segmentBuckets_(segmentBuckets, nullptr) {}

Symbol* LinkModel::findSymbol(const Name* name) const {
  for (Symbol* symbol = symbolBuckets_[name->id % symbolBuckets]; symbol; symbol = symbol->next)
    if (symbol->name == name) return symbol;
  return nullptr;
}

Symbol* LinkModel::findOrCreateSymbol(const Name* name) {
  if (Symbol* symbol = findSymbol(name)) return symbol;
  Symbol*& head = symbolBuckets_[name->id % symbolBuckets];
  Symbol& symbol = symbols_.emplace_back();
  symbol.next = head;
  symbol.name = name;
  symbol.module = currentModule;
  head = &symbol;
  symbolList_.push_back(&symbol);
  return &symbol;
}

Segment* LinkModel::findOrCreateSegment(const Name* name, const Name* className) {
  Segment*& head = segmentBuckets_[(name->id + className->id) % segmentBuckets];
  for (Segment* segment = head; segment; segment = segment->next)
    if (segment->name == name && segment->className == className) return segment;
  Segment& segment = segments_.emplace_back();
  segment.next = head;
  segment.name = name;
  segment.className = className;
  head = &segment;
  segmentList_.push_back(&segment);
  return &segment;
}

Group* LinkModel::findGroup(const Name* name) const {
  for (Group* group : groupList_)
    if (group->name == name) return group;
  return nullptr;
}

Group* LinkModel::findOrCreateGroup(const Name* name) {
  if (Group* group = findGroup(name)) return group;
  Group& group = groups_.emplace_back();
  group.name = name;
  groupList_.push_back(&group);
  return &group;
}

}  // namespace zrk::link
