// The index of a scope's member keys: for each distinct key, what the
// scope notes of its first entry and how many entries the key has.
//
// Look-ups by name are the scope's hottest operation and its members are
// many, so the index is laid out for few memory accesses: open addressing
// in one array of slots, each holding a tag of the key's hash and the key's
// number; the keys' records in one vector; their texts one after another in
// one string. A look-up reads a slot, a record and the key's text, not a
// chain of nodes. The slots are at most half full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

template <class First>
class memberKeyIndex {
 public:
  struct keyEntries {
    First first;
    uint32_t count;
    uint32_t textStart;
    uint32_t textLength;
  };

  // The entries of key, compared exactly; null when it has none.
  const keyEntries* find(std::u16string_view key) const {
    if (slots_.empty()) return nullptr;
    uint64_t hash = hashOf(key);
    size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      uint64_t slot = slots_[at];
      if (slot == 0) return nullptr;
      if ((slot >> 32) == (hash >> 32)) {
        const keyEntries& entries = keys_[static_cast<uint32_t>(slot) - 1];
        if (textOf(entries) == key) return &entries;
      }
    }
  }

  // Counts one entry more under key; first is noted when the key is new.
  void add(std::u16string_view key, const First& first) {
    if (const keyEntries* known = find(key)) {
      ++keys_[static_cast<size_t>(known - keys_.data())].count;
      return;
    }
    keys_.push_back({first, 1, static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(key.size())});
    text_.append(key);
    if (keys_.size() * 2 > slots_.size())
      rebuild(slots_.empty() ? 16 : slots_.size() * 2);
    else
      place(keys_.size() - 1);
  }

 private:
  // FNV-1a over the units, then mixed so that the low bits (the slot) and
  // the high bits (the tag) both depend on every unit.
  static uint64_t hashOf(std::u16string_view key) {
    uint64_t hash = 14695981039346656037u;
    for (char16_t unit : key) {
      hash ^= unit;
      hash *= 1099511628211u;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return hash;
  }

  std::u16string_view textOf(const keyEntries& entries) const {
    return std::u16string_view(text_).substr(entries.textStart, entries.textLength);
  }

  void place(size_t number) {
    uint64_t hash = hashOf(textOf(keys_[number]));
    size_t mask = slots_.size() - 1;
    size_t at = static_cast<size_t>(hash) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = (hash & 0xFFFFFFFF00000000u) | (number + 1);
  }

  void rebuild(size_t slotCount) {
    slots_.assign(slotCount, 0);
    for (size_t number = 0; number < keys_.size(); ++number) place(number);
  }

  std::vector<uint64_t> slots_;
  std::vector<keyEntries> keys_;
  std::u16string text_;
};

}  // namespace zrk
