#include "linker/nameTable.h"

#include <cstring>
#include <new>
#include <string>

namespace zrk::link {

uint32_t nameHash(std::string_view bytes) {
  uint32_t hash = static_cast<uint32_t>(bytes.size());
  for (char c : bytes) hash = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))) ^ (hash << 1);
  return hash;
}

std::string_view NameTable::folded(std::string_view bytes, std::string& scratch) const {
  if (!fold_) return bytes;
  scratch.assign(bytes);
  for (char& c : scratch)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return scratch;
}

const Name* NameTable::find(std::string_view bytes) const {
  std::string scratch;
  bytes = folded(bytes, scratch);
  for (const Name* name = buckets_[nameHash(bytes) % bucketCount]; name; name = name->next)
    if (name->text() == bytes) return name;
  return nullptr;
}

const Name* NameTable::intern(std::string_view bytes) {
  std::string scratch;
  bytes = folded(bytes, scratch);
  Name*& head = buckets_[nameHash(bytes) % bucketCount];
  for (const Name* name = head; name; name = name->next)
    if (name->text() == bytes) return name;
  std::byte* memory = pools_.allocate(sizeof(Name) + bytes.size() + 1, 0);
  char* text = reinterpret_cast<char*>(memory + sizeof(Name));
  std::memcpy(text, bytes.data(), bytes.size());
  Name* name = new (memory) Name{head, ++count_, static_cast<uint32_t>(bytes.size()), text};
  head = name;
  return name;
}

}  // namespace zrk::link
