#include "resources/versionResource.h"

#include <algorithm>
#include <cstdio>

#include "platform/jui/byteCursor.h"
#include "platform/jui/juiLists.h"
#include "resources/byteSource.h"

namespace ZrkResource {

namespace {

constexpr uint32_t fixedInfoSize = 52;
constexpr uint32_t rootHeadSize = 40;       // 6 + "VS_VERSION_INFO" + padding
constexpr uint32_t stringFileHeadSize = 36;  // 6 + "StringFileInfo"
constexpr uint32_t stringTableHeadSize = 24;  // 6 + 8 hexadecimal digits
constexpr uint32_t varFileInfoSize = 64;     // both heads, without translations

struct StringLengths {
  uint32_t length;   // wLength
  uint32_t padding;  // after the value
};

StringLengths stringLengths(std::u16string_view key, std::u16string_view value) {
  uint32_t keyEnd = 6 + 2 * static_cast<uint32_t>(key.size() + 1);
  uint32_t length = roundUp4(keyEnd) + 2 * static_cast<uint32_t>(value.size() + 1);
  return {length, length % 4 ? 2u : 0u};
}

void writeHead(ByteWriter& out, uint32_t length, uint32_t valueLength, uint16_t type, std::u16string_view key) {
  size_t start = out.size();
  out.word(static_cast<uint16_t>(length));
  out.word(static_cast<uint16_t>(valueLength));
  out.word(type);
  out.text(key);
  out.zeros((4 - (out.size() - start) % 4) % 4);
}

char16_t hexDigit(unsigned nibble) { return static_cast<char16_t>(nibble < 10 ? u'0' + nibble : u'a' + nibble - 10); }

std::u16string tableKey(uint16_t language, uint16_t codePage) {
  std::u16string key;
  for (uint16_t word : {language, codePage})
    for (int shift = 12; shift >= 0; shift -= 4) key.push_back(hexDigit((word >> shift) & 0xF));
  return key;
}

uint16_t hexWord(std::u16string_view digits) {
  uint16_t value = 0;
  for (char16_t c : digits) {
    unsigned nibble = 0;
    if (c >= u'0' && c <= u'9') nibble = c - u'0';
    else if (c >= u'a' && c <= u'f') nibble = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') nibble = c - u'A' + 10;
    value = static_cast<uint16_t>(value << 4 | nibble);
  }
  return value;
}

// The text of bytes up to the first zero character.
std::u16string textOf(std::span<const uint8_t> bytes) {
  ZRK_JUI::ByteCursor in(bytes);
  std::u16string text = in.text16();
  return text;
}

size_t alignedEnd(size_t start, uint32_t length) { return start + ((length + 3u) & ~3u); }

std::optional<VersionBlock> readStringTable(ZRK_JUI::ByteCursor& in, size_t end) {
  size_t tableStart = in.offset();
  uint16_t tableLength = in.u16();
  in.skip(4);
  std::u16string key = in.text16();
  in.align(4);
  if (!in.ok() || key.size() < 8) return std::nullopt;
  VersionBlock block{hexWord(key.substr(0, 4)), hexWord(key.substr(4, 4)), {}};
  size_t tableEnd = std::min(end, tableStart + tableLength);
  while (in.ok() && in.offset() + 6 <= tableEnd) {
    size_t start = in.offset();
    uint16_t length = in.u16();
    uint16_t valueLength = in.u16();
    in.u16();
    if (length <= 6 || 2u * valueLength >= length - 6u || start + length > tableEnd) break;
    std::span<const uint8_t> whole = in.whole().subspan(start, length);
    size_t valueAt = length - 2u * valueLength;
    std::u16string key = textOf(whole.subspan(6, valueAt - 6));
    block.pairs.emplace_back(std::move(key), textOf(whole.subspan(valueAt)));
    in.seek(alignedEnd(start, length));
  }
  return block;
}

}  // namespace

bool writeVersionData(ByteWriter& out, const HEAD_VERSIONINFO& head, const std::vector<VersionBlock>& blocks) {
  if (blocks.empty()) return false;
  std::vector<uint32_t> tableLengths;
  uint32_t tablesSize = 0, lastPadding = 0;
  for (const VersionBlock& block : blocks) {
    uint32_t strings = 0;
    lastPadding = 0;
    for (const auto& [key, value] : block.pairs) {
      StringLengths s = stringLengths(key, value);
      strings += s.length + s.padding;
      lastPadding = s.padding;
    }
    tableLengths.push_back(stringTableHeadSize + strings - lastPadding);
    tablesSize += stringTableHeadSize + strings;
  }
  uint32_t count = static_cast<uint32_t>(blocks.size());
  uint32_t varFileInfo = varFileInfoSize + 4 * count;
  uint32_t total = rootHeadSize + fixedInfoSize + stringFileHeadSize + tablesSize + varFileInfo;
  if (total > 0xFFFF) return false;

  writeHead(out, total, fixedInfoSize, 0, u"VS_VERSION_INFO");
  for (uint32_t v : {0xFEEF04BDu, 0x00010000u, head.fileVersionMS, head.fileVersionLS, head.productVersionMS,
                     head.productVersionLS, 0x3Fu, head.fileFlags, head.fileOS, head.fileType, head.fileSubtype, 0u, 0u})
    out.dword(v);
  writeHead(out, stringFileHeadSize + tablesSize - lastPadding, 0, 1, u"StringFileInfo");
  for (size_t b = 0; b < blocks.size(); ++b) {
    writeHead(out, tableLengths[b], 0, 1, tableKey(blocks[b].language, blocks[b].codePage));
    for (const auto& [key, value] : blocks[b].pairs) {
      StringLengths s = stringLengths(key, value);
      writeHead(out, s.length, static_cast<uint32_t>(value.size() + 1), 1, key);
      out.text(value);
      out.zeros(s.padding);
    }
  }
  writeHead(out, varFileInfo, 0, 1, u"VarFileInfo");
  writeHead(out, varFileInfo - 32, 4 * count, 0, u"Translation");
  for (const VersionBlock& block : blocks) {
    out.word(block.language);
    out.word(block.codePage);
  }
  return true;
}

std::vector<VersionBlock> versionBlocks(const versioninfo_blocklist* blocks) {
  std::vector<VersionBlock> result;
  ZRK_JUI::forEachHead(blocks, [&](const void* head) {
    auto* block = static_cast<const versioninfo_block*>(head);
    VersionBlock& out = result.emplace_back();
    out.language = static_cast<uint16_t>(block->language);
    out.codePage = static_cast<uint16_t>(block->codePage);
    ZRK_JUI::forEachHead(block->pairs, [&](const void* p) {
      auto* pair = static_cast<const versioninfo_pair*>(p);
      out.pairs.emplace_back(pair->key ? pair->key : u"", pair->value ? pair->value : u"");
    });
  });
  return result;
}

VersionData readVersionData(std::span<const uint8_t> data) {
  VersionData version;
  ZRK_JUI::ByteCursor in(data);
  uint16_t rootLength = in.u16();
  uint16_t fixedLength = in.u16();
  in.u16();
  in.text16();
  in.align(4);
  size_t end = std::min<size_t>(rootLength, data.size());
  if (fixedLength >= fixedInfoSize) {
    ZRK_JUI::ByteCursor fixed(in.take(fixedInfoSize));
    fixed.skip(8);  // signature, structure version
    HEAD_VERSIONINFO& h = version.head;
    h.fileVersionMS = fixed.u32(), h.fileVersionLS = fixed.u32();
    h.productVersionMS = fixed.u32(), h.productVersionLS = fixed.u32();
    fixed.skip(4);  // flags mask
    h.fileFlags = fixed.u32(), h.fileOS = fixed.u32(), h.fileType = fixed.u32(), h.fileSubtype = fixed.u32();
    if (!fixed.ok()) version.head = {};
  }
  in.align(4);
  // The children of the root, in any order: the string file information's
  // first table is the block given back.
  while (in.ok() && in.offset() + 6 <= end) {
    size_t start = in.offset();
    uint16_t length = in.u16();
    in.skip(4);
    std::u16string key = in.text16();
    in.align(4);
    if (length < 6 || !in.ok()) break;
    if (key == u"StringFileInfo") {
      version.firstBlock = readStringTable(in, std::min(end, start + length));
      break;
    }
    in.seek(alignedEnd(start, length));
  }
  return version;
}

int updateTimeInfo(std::u16string_view resFile, std::u16string_view key, std::u16string_view value) {
  constexpr long entryAt = 32;
  constexpr long stringAt = entryAt + 32 + rootHeadSize + fixedInfoSize + stringFileHeadSize + stringTableHeadSize;
  FilePointer file = openForUpdate(resFile);
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return 0;
  int64_t fileSize = std::ftell(file.get());
  uint8_t raw[32];
  if (std::fseek(file.get(), entryAt, SEEK_SET) != 0 || std::fread(raw, 1, 32, file.get()) != 32) return 0;
  ZRK_JUI::ByteCursor header(raw);
  uint32_t dataSize = header.u32();
  uint32_t headerSize = header.u32();
  bool versionEntry = header.u32() == 0x0010FFFF && header.u32() == 0x0001FFFF && headerSize == 32;
  if (!versionEntry || dataSize <= stringAt - entryAt - 32) return 0;
  uint8_t head[6];
  if (std::fseek(file.get(), stringAt, SEEK_SET) != 0 || std::fread(head, 1, 6, file.get()) != 6) return 0;
  ZRK_JUI::ByteCursor fields(head);
  uint32_t length = fields.u16();
  uint32_t valueBytes = 2u * fields.u16();
  // The key (2 bytes at least) and the value must lie inside the string, and
  // the string inside the entry.
  int64_t stringEnd = stringAt + int64_t{length};
  if (valueBytes < 2 || length < 6 + 2 + valueBytes || stringEnd > entryAt + 32 + int64_t{dataSize} ||
      stringEnd > fileSize)
    return 0;
  std::vector<uint8_t> stored(length - 6 - valueBytes);
  if (std::fread(stored.data(), 1, stored.size(), file.get()) != stored.size()) return 0;
  if (textOf(stored) != key) return 0;
  ByteWriter replacement;
  for (char16_t c : value.substr(0, valueBytes / 2 - 1)) replacement.word(c);
  replacement.zeros(valueBytes - replacement.size());
  if (std::fseek(file.get(), stringAt + 6 + static_cast<long>(stored.size()), SEEK_SET) != 0) return 0;
  if (std::fwrite(replacement.view().data(), 1, valueBytes, file.get()) != valueBytes) return 0;
  return std::fclose(file.release()) == 0 ? 1 : 0;
}

}  // namespace ZrkResource
