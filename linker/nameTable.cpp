#include "linker/nameTable.h"

#include <cstring>
#include <functional>
#include <new>
#include <string>

namespace zrk::link {

std::string_view NameTable::folded(std::string_view bytes, std::string& scratch) const {
  if (!fold_) return bytes;
  scratch.assign(bytes);
  for (char& c : scratch)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return scratch;
}

size_t NameTable::slotOf(std::string_view bytes, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Name* name = slots_[slot];
    if (!name || (name->hash == hash && name->text() == bytes)) return slot;
  }
}

void NameTable::grow() {
  std::vector<Name*> old(2 * slots_.size(), nullptr);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (Name* name : old) {
    if (!name) continue;
    size_t slot = name->hash & mask;
    while (slots_[slot]) slot = (slot + 1) & mask;
    slots_[slot] = name;
  }
}

const Name* NameTable::find(std::string_view bytes) const {
  std::string scratch;
  bytes = folded(bytes, scratch);
  return slots_[slotOf(bytes, std::hash<std::string_view>{}(bytes))];
}

const Name* NameTable::intern(std::string_view bytes) {
  std::string scratch;
  bytes = folded(bytes, scratch);
  const size_t hash = std::hash<std::string_view>{}(bytes);
  size_t slot = slotOf(bytes, hash);
  if (slots_[slot]) return slots_[slot];
  std::byte* memory = pools_.allocate(sizeof(Name) + bytes.size() + 1, 0);
  char* text = reinterpret_cast<char*>(memory + sizeof(Name));
  std::memcpy(text, bytes.data(), bytes.size());
  Name* name = new (memory) Name{++count_, static_cast<uint32_t>(bytes.size()), hash, text};
  slots_[slot] = name;
  if (2 * count_ > slots_.size()) grow();
  return name;
}

}  // namespace zrk::link
