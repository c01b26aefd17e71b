#include "linker/tests/omfBuilder.h"

namespace zrk::link::testing {

std::string le16(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string omfIndex(uint16_t index) {
  if (index < 0x80) return std::string(1, static_cast<char>(index));
  return {static_cast<char>(0x80 | index >> 8), static_cast<char>(index & 0xFF)};
}
std::string counted(const std::string& text) { return static_cast<char>(text.size()) + text; }

std::string omfRecord(uint8_t type, const std::string& data) {
  std::string record(1, static_cast<char>(type));
  record += le16(static_cast<uint16_t>(data.size() + 1));
  record += data;
  uint8_t sum = 0;
  for (char c : record) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
  record += static_cast<char>(-sum);
  return record;
}

std::string theadr(const std::string& module) { return omfRecord(0x80, counted(module)); }

std::string lnames(const std::vector<std::string>& names) {
  std::string data;
  for (const std::string& name : names) data += counted(name);
  return omfRecord(0x96, data);
}

std::string segdef(uint8_t attributes, uint32_t length, uint16_t name, uint16_t className, bool is32) {
  std::string data(1, static_cast<char>(attributes));
  data += is32 ? le32(length) : le16(static_cast<uint16_t>(length));
  data += omfIndex(name) + omfIndex(className) + omfIndex(1);
  return omfRecord(is32 ? 0x99 : 0x98, data);
}

std::string grpdef(uint16_t name, const std::vector<uint16_t>& segments) {
  std::string data = omfIndex(name);
  for (uint16_t segment : segments) data += '\xFF' + omfIndex(segment);
  return omfRecord(0x9A, data);
}

std::string extdef(const std::vector<std::string>& names) {
  std::string data;
  for (const std::string& name : names) data += counted(name) + omfIndex(0);
  return omfRecord(0x8C, data);
}

std::string pubdef(uint16_t segment, const std::vector<std::pair<std::string, uint32_t>>& publics, bool is32) {
  std::string data = omfIndex(0) + omfIndex(segment);
  if (segment == 0) data += le16(0);
  for (const auto& [name, offset] : publics)
    data += counted(name) + (is32 ? le32(offset) : le16(static_cast<uint16_t>(offset))) + omfIndex(0);
  return omfRecord(is32 ? 0x91 : 0x90, data);
}

std::string ledata(uint16_t segment, uint32_t offset, const std::string& bytes, bool is32) {
  return omfRecord(is32 ? 0xA1 : 0xA0, omfIndex(segment) + (is32 ? le32(offset) : le16(static_cast<uint16_t>(offset))) + bytes);
}

std::string fixupSubrecord(int m, int location, uint16_t offset, uint8_t frameMethod, uint16_t frameDatum,
                           uint8_t targetMethod, uint16_t targetDatum, uint32_t displacement, bool is32) {
  const uint16_t locat = static_cast<uint16_t>(0x8000 | m << 14 | location << 10 | (offset & 0x3FF));
  const bool noDisplacement = targetMethod >= 4;
  std::string data{static_cast<char>(locat >> 8), static_cast<char>(locat & 0xFF)};
  data += static_cast<char>(frameMethod << 4 | targetMethod);
  if (frameMethod <= 2) data += omfIndex(frameDatum);
  data += omfIndex(targetDatum);
  if (!noDisplacement) data += is32 ? le32(displacement) : le16(static_cast<uint16_t>(displacement));
  return data;
}

std::string fixupp(const std::string& subrecords, bool is32) { return omfRecord(is32 ? 0x9D : 0x9C, subrecords); }

std::string importDefinition(const std::string& internal, const std::string& module, int ordinal) {
  std::string data("\x00\xA0\x01", 3);
  data += static_cast<char>(ordinal >= 0);
  data += counted(internal) + counted(module);
  data += ordinal >= 0 ? le16(static_cast<uint16_t>(ordinal)) : counted("");
  return omfRecord(0x88, data);
}

std::string exportDefinition(const std::string& name, uint16_t ordinal) {
  return omfRecord(0x88, std::string("\x00\xA0\x02\x80", 4) + counted(name) + counted("") + le16(ordinal));
}

std::string modend() { return omfRecord(0x8A, std::string(1, '\0')); }

std::string modendStart(uint16_t segment, uint16_t offset) {
  // Main module with a start address; frame by target (5), target segment (0).
  return omfRecord(0x8A, std::string("\xC0\x50", 2) + omfIndex(segment) + le16(offset));
}

std::string omfLibrary(const std::vector<std::pair<std::string, std::vector<std::string>>>& modules, uint16_t pageSize) {
  std::string file = omfRecord(0xF0, std::string(pageSize - 4u, '\0'));
  std::vector<std::pair<std::string, uint16_t>> entries;
  for (const auto& [bytes, publics] : modules) {
    file.append((pageSize - file.size() % pageSize) % pageSize, '\0');
    const uint16_t page = static_cast<uint16_t>(file.size() / pageSize);
    file += bytes;
    for (const std::string& name : publics) entries.emplace_back(name, page);
  }
  file.append((pageSize - file.size() % pageSize) % pageSize, '\0');
  file += omfRecord(0xF1, std::string((512 - (file.size() + 4) % 512) % 512, '\0'));
  const uint32_t dictionary = static_cast<uint32_t>(file.size());
  std::vector<std::string> blocks;
  std::string block;
  int bucket = 36;
  auto close = [&] {
    blocks.push_back(block);
    block.clear();
    bucket = 36;
  };
  for (const auto& [name, page] : entries) {
    if (block.empty()) block.assign(38, '\0');
    size_t at = block.size() + (block.size() & 1);
    if (bucket < 0 || at + 1 + name.size() + 2 > 512) {
      close();
      block.assign(38, '\0');
      at = 38;
    }
    block.resize(at);
    block[static_cast<size_t>(bucket--)] = static_cast<char>(at / 2);
    block += counted(name) + le16(page);
  }
  if (!block.empty()) close();
  for (std::string& b : blocks) {
    b.resize(512, '\0');
    file += b;
  }
  file.replace(3, 4, le32(dictionary));
  file.replace(7, 2, le16(static_cast<uint16_t>(blocks.size())));
  return file;
}

}  // namespace zrk::link::testing
