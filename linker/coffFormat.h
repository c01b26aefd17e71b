// The fixed parts of the Microsoft COFF and PE formats that the linker reads
// (objects and archive members) and writes (the image's headers): the record
// sizes, the machine types, the section characteristics, the symbol storage
// classes and relocation types it looks at, and the image header's field
// offsets, flags and data-directory slots. The image writer and the tests'
// image reader both use these names, so that the two cannot drift apart.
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

// Relocation types the reader maps to location kinds.
namespace i386Relocation {
inline constexpr uint16_t dir32 = 6;
inline constexpr uint16_t dir32nb = 7;
inline constexpr uint16_t secrel = 11;
inline constexpr uint16_t rel32 = 20;
}  // namespace i386Relocation
namespace amd64Relocation {
inline constexpr uint16_t addr64 = 1;
inline constexpr uint16_t addr32 = 2;
inline constexpr uint16_t addr32nb = 3;
inline constexpr uint16_t rel32 = 4;    // rel32 + n (n = 1..5) is REL32_n
inline constexpr uint16_t rel32_5 = 9;
inline constexpr uint16_t secrel = 11;
}  // namespace amd64Relocation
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

// The PE image: the DOS header, the "PE\0\0" signature, the COFF file header,
// the optional header with its data directories, the section table.
namespace pe {
inline constexpr size_t dosHeaderSize = 144;        // the DOS header and stub of every image
inline constexpr size_t newHeaderPointer = 60;      // in the DOS header: the file offset of the signature
inline constexpr size_t signatureSize = 4;
inline constexpr uint16_t magic32 = 0x10B;          // PE32
inline constexpr uint16_t magic64 = 0x20B;          // PE32+
inline constexpr uint16_t optionalHeaderSize32 = 224;
inline constexpr uint16_t optionalHeaderSize64 = 240;
inline constexpr uint32_t rawAlignment = 512;       // of every section's file position and raw size
inline constexpr uint32_t pageSize = 4096;          // of the base-relocation blocks

// Fields of the file header, from its start.
namespace fileHeader {
inline constexpr size_t machine = 0;
inline constexpr size_t sectionCount = 2;
inline constexpr size_t timeDateStamp = 4;
inline constexpr size_t optionalHeaderSize = 16;
inline constexpr size_t characteristics = 18;
}  // namespace fileHeader

// File header characteristics.
namespace fileFlag {
inline constexpr uint16_t executable = 0x0002;
inline constexpr uint16_t lineNumbersStripped = 0x0004;
inline constexpr uint16_t localSymbolsStripped = 0x0008;
inline constexpr uint16_t largeAddressAware = 0x0020;
inline constexpr uint16_t machine32Bit = 0x0100;
inline constexpr uint16_t debugStripped = 0x0200;
inline constexpr uint16_t dll = 0x2000;
}  // namespace fileFlag

// Fields of the optional header, from its start. The two forms agree up to
// baseOfCode and again from sectionAlignment to subsystem; PE32 has
// baseOfData and a 4-byte image base where PE32+ has an 8-byte image base,
// and the stack and heap sizes are 4 bytes in PE32 and 8 in PE32+.
namespace optionalHeader {
inline constexpr size_t magic = 0;
inline constexpr size_t linkerVersion = 2;  // major, then minor
inline constexpr size_t sizeOfCode = 4;
inline constexpr size_t sizeOfInitializedData = 8;
inline constexpr size_t sizeOfUninitializedData = 12;
inline constexpr size_t entryPoint = 16;
inline constexpr size_t baseOfCode = 20;
inline constexpr size_t baseOfData32 = 24;
inline constexpr size_t imageBase32 = 28;
inline constexpr size_t imageBase64 = 24;
inline constexpr size_t sectionAlignment = 32;
inline constexpr size_t fileAlignment = 36;
inline constexpr size_t operatingSystemVersion = 40;  // major, then minor
inline constexpr size_t imageVersion = 44;
inline constexpr size_t subsystemVersion = 48;
inline constexpr size_t sizeOfImage = 56;
inline constexpr size_t sizeOfHeaders = 60;
inline constexpr size_t subsystem = 68;
inline constexpr size_t stackReserve = 72;  // then stack commit, heap reserve, heap commit
inline constexpr size_t directoryCount32 = 92;
inline constexpr size_t directoryCount64 = 108;
inline constexpr size_t directories32 = 96;
inline constexpr size_t directories64 = 112;
}  // namespace optionalHeader

inline constexpr uint16_t subsystemWindows = 2;
inline constexpr uint16_t subsystemConsole = 3;

// Data directory slots (8 bytes each: address, size).
namespace directory {
inline constexpr int exports = 0;
inline constexpr int imports = 1;
inline constexpr int resources = 2;
inline constexpr int exceptions = 3;
inline constexpr int baseRelocations = 5;
inline constexpr int debug = 6;
inline constexpr int threadLocalStorage = 9;
inline constexpr int importAddressTable = 12;
inline constexpr int count = 16;
inline constexpr size_t entrySize = 8;
}  // namespace directory

// Fields of a section header, from its start (its size: coff::sectionHeaderSize).
namespace sectionHeader {
inline constexpr size_t name = 0;
inline constexpr size_t virtualSize = 8;
inline constexpr size_t address = 12;
inline constexpr size_t rawSize = 16;
inline constexpr size_t rawPointer = 20;
inline constexpr size_t characteristics = 36;
}  // namespace sectionHeader

// Base-relocation entry types.
namespace baseRelocation {
inline constexpr uint16_t highLow = 3;  // a 32-bit address
inline constexpr uint16_t dir64 = 0xA;  // a 64-bit address
}  // namespace baseRelocation

// Sizes of the thread-local storage directory.
inline constexpr uint32_t tlsDirectorySize32 = 24;
inline constexpr uint32_t tlsDirectorySize64 = 40;

// An import descriptor: 4 lookup table, 4 time stamp, 4 forwarder chain,
// 4 name, 4 address table (all addresses relative to the image base).
inline constexpr uint32_t importDescriptorSize = 20;
inline constexpr size_t importDescriptorName = 12;
inline constexpr size_t importDescriptorTable = 16;
}  // namespace pe

}  // namespace zrk::link
