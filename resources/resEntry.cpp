#include "resources/resEntry.h"

namespace ZrkResource {

namespace {

constexpr uint32_t fixedFieldsSize = 8 + 16;  // the two sizes; the fields after the name
// A header larger than this is taken as damage, not as a long name.
constexpr uint32_t largestHeader = 64 * 1024;

uint32_t nameFieldSize(const EntryName& name) {
  return name.text.empty() ? 4 : static_cast<uint32_t>(name.text.size() + 1) * 2;
}

}  // namespace

EntryName callerName(int32_t id, const char16_t* name) {
  return {name ? std::u16string_view(name) : std::u16string_view(), static_cast<uint16_t>(id)};
}

uint32_t entryHeaderSize(const EntryName& type, const EntryName& name) {
  return fixedFieldsSize + roundUp4(nameFieldSize(type) + nameFieldSize(name));
}

void appendEntryHeader(ByteWriter& out, const EntryHeader& header) {
  size_t start = out.size();
  out.dword(header.dataSize);
  out.dword(entryHeaderSize(header.type, header.name));
  out.nameOrOrdinal(header.type.text, header.type.ordinal);
  out.nameOrOrdinal(header.name.text, header.name.ordinal);
  out.zeros((4 - (out.size() - start) % 4) % 4);
  out.dword(0);  // DataVersion
  out.word(header.memoryFlags);
  out.word(0);   // LanguageId: neutral
  out.dword(0);  // Version
  out.dword(0);  // Characteristics
}

std::optional<ReadHeader> readEntryHeader(const ByteSource& source, uint64_t start) {
  auto sizes = source.bytes(start, 8);
  if (!sizes) return std::nullopt;
  ReadHeader header;
  header.start = start;
  ZRK_JUI::ByteCursor sizeFields(*sizes);
  header.dataSize = sizeFields.u32();
  header.headerSize = sizeFields.u32();
  if (header.headerSize < ordinalHeaderSize || header.headerSize > largestHeader) return std::nullopt;
  auto bytes = source.bytes(start, header.headerSize);
  if (!bytes || !source.has(header.dataStart(), header.dataSize)) return std::nullopt;
  ZRK_JUI::ByteCursor in(*bytes, 8);
  header.type = in.nameOrOrdinal();
  header.name = in.nameOrOrdinal();
  in.align(4);
  in.skip(16);
  if (!in.ok()) return std::nullopt;
  return header;
}

}  // namespace ZrkResource
