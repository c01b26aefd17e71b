// The fixed parts of the Microsoft COFF format that the linker reads (objects
// and archive members) and writes (the image's file and section headers):
// the record sizes, the machine types, the section characteristics and the
// symbol storage classes it looks at. Field offsets inside a record are
// documented where the record is read or written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk::link {

namespace coff {
// File header: 2 machine, 2 section count, 4 time stamp, 4 symbol table
// offset, 4 symbol count, 2 optional header size, 2 characteristics.
inline constexpr size_t fileHeaderSize = 20;
// Section header: 8 name, 4 virtual size, 4 address, 4 raw size, 4 raw data
// offset, 4 relocations offset, 4 line numbers offset, 2 relocation count,
// 2 line number count, 4 characteristics.
inline constexpr size_t sectionHeaderSize = 40;
// Symbol record, and each of its auxiliary records: 8 name, 4 value,
// 2 section number, 2 type, 1 storage class, 1 auxiliary count.
inline constexpr size_t symbolSize = 18;
// Relocation: 4 address, 4 symbol index, 2 type.
inline constexpr size_t relocationSize = 10;
// Line number entry: 4 address (the function's symbol index in the first
// entry of a function), 2 line.
inline constexpr size_t lineEntrySize = 6;
// Header of a short import member: 2 zero, 2 0xFFFF, 2 version, 2 machine,
// 4 time stamp, 4 size of the names after it, 2 ordinal or hint, 2 type bits.
inline constexpr size_t importHeaderSize = 20;

inline constexpr uint8_t classExternal = 2;
inline constexpr uint8_t classStatic = 3;
inline constexpr uint8_t classFunction = 101;
inline constexpr uint8_t classFile = 103;
inline constexpr uint8_t classWeakExternal = 105;
}  // namespace coff

namespace coffMachine {
inline constexpr uint16_t i386 = 0x014C;
inline constexpr uint16_t amd64 = 0x8664;
}  // namespace coffMachine

// Section characteristics.
namespace sectionFlag {
inline constexpr uint32_t noPad = 0x8;
inline constexpr uint32_t code = 0x20;
inline constexpr uint32_t initialized = 0x40;
inline constexpr uint32_t uninitialized = 0x80;
inline constexpr uint32_t info = 0x200;
inline constexpr uint32_t remove = 0x800;
inline constexpr uint32_t comdat = 0x1000;
inline constexpr uint32_t preload = 0x80000;
inline constexpr uint32_t alignMask = 0x700000;
inline constexpr uint32_t extendedRelocations = 0x1000000;
inline constexpr uint32_t discardable = 0x2000000;
inline constexpr uint32_t shared = 0x10000000;
inline constexpr uint32_t execute = 0x20000000;
inline constexpr uint32_t read = 0x40000000;
inline constexpr uint32_t writable = 0x80000000;

// The usual kinds of image section.
inline constexpr uint32_t codeSection = code | execute | read;
inline constexpr uint32_t readOnlyData = initialized | read;
inline constexpr uint32_t writableData = initialized | read | writable;
inline constexpr uint32_t uninitializedData = uninitialized | read | writable;
}  // namespace sectionFlag

}  // namespace zrk::link
