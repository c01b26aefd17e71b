#include "linker/linkModel.h"

#include "linker/byteView.h"

namespace zrk::link {

void relayContributions(Segment& segment, Packing packing) {
  uint64_t size = 0;
  for (Contribution* part : segment.contributions) {
    const uint32_t alignment = packing == Packing::aligned ? part->alignment : 1;
    part->offset = alignUp(size, alignment);
    size = part->offset + alignUp(part->size, alignment);
  }
  segment.size = size;
}

void Dictionary::reserve(size_t count) {
  size_t slots = 16;
  while (slots < 2 * (count_ + count)) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

size_t Dictionary::slotOf(uint32_t id) const {
  const size_t mask = slots_.size() - 1;
  // Ids are dense small numbers: spread them before masking.
  for (size_t slot = (id * size_t{0x9E3779B1u}) & mask;; slot = (slot + 1) & mask)
    if (slots_[slot].id == id || slots_[slot].id == 0) return slot;
}

void Dictionary::rehash(size_t slots) {
  std::vector<Entry> old(slots);
  old.swap(slots_);
  for (const Entry& entry : old)
    if (entry.id) slots_[slotOf(entry.id)] = entry;
}

void Dictionary::enter(const Name* name, uint32_t memberOffset) {
  if (2 * (count_ + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
  Entry& entry = slots_[slotOf(name->id)];
  if (entry.id) return;
  entry = {name->id, memberOffset};
  ++count_;
}

uint32_t Dictionary::find(const Name* name) const {
  if (slots_.empty()) return 0;
  return slots_[slotOf(name->id)].offset;
}

LinkModel::LinkModel(BlockPools& pools) : names(pools) {}

Library* LinkModel::newLibrary() {
  Library* library = &libraries_.emplace_back();
  library->number = static_cast<uint32_t>(libraries_.size());
  return library;
}

Symbol* LinkModel::findSymbol(const Name* name) const {
  return name->id < symbolByName_.size() ? symbolByName_[name->id] : nullptr;
}

Symbol* LinkModel::findOrCreateSymbol(const Name* name) {
  if (Symbol* symbol = findSymbol(name)) return symbol;
  if (name->id >= symbolByName_.size()) symbolByName_.resize(names.count() + 1, nullptr);
  Symbol& symbol = symbols_.add();
  symbol.name = name;
  symbol.module = currentModule;
  symbolByName_[name->id] = &symbol;
  symbolList_.push_back(&symbol);
  return &symbol;
}

Segment* LinkModel::findOrCreateSegment(const Name* name, const Name* className) {
  Segment*& slot = segmentByNames_[uint64_t{name->id} << 32 | className->id];
  if (slot) return slot;
  Segment& segment = segments_.add();
  segment.name = name;
  segment.className = className;
  slot = &segment;
  segmentList_.push_back(&segment);
  return &segment;
}

Segment* LinkModel::findSegment(const Name* name, const Name* className) const {
  auto found = segmentByNames_.find(uint64_t{name->id} << 32 | className->id);
  return found == segmentByNames_.end() ? nullptr : found->second;
}

Group* LinkModel::findOrCreateGroup(const Name* name) {
  Group*& slot = groupByName_[name];
  if (slot) return slot;
  Group& group = groups_.emplace_back();
  group.name = name;
  groupList_.push_back(&group);
  slot = &group;
  return &group;
}

}  // namespace zrk::link
