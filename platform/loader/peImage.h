// A PE32 image file read and checked before anything of it is mapped: its
// headers, section table and the directories the loader uses (imports,
// exports, base relocations, debug), each field, count, offset and extent
// checked against the file. Portable: the same reader serves the x86
// build's mapper, the host build's tests, the benchmark and the fuzz target.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/loader/loadFailure.h"

namespace zrk::loader {

struct PeSection {
  std::string name;  // up to 8 bytes, without trailing NULs
  uint32_t address;  // RVA
  uint32_t extent;   // bytes the section spans in memory (VirtualSize, or the raw size when that is 0)
  uint32_t rawPointer;
  uint32_t dataSize;  // bytes copied from the file: the raw size, at most the extent
  uint32_t characteristics;
};

struct ImportEntry {
  std::string name;  // empty when imported by ordinal
  uint16_t ordinal = 0;
  bool byOrdinal = false;
  uint32_t slot = 0;  // RVA of its import address-table slot
};

struct ImportedModule {
  std::string name;  // the DLL's name as the image gives it
  std::vector<ImportEntry> entries;
};

struct ExportTable {
  uint32_t ordinalBase = 1;
  std::vector<uint32_t> functions;           // RVAs by ordinal - base; 0 = none
  std::map<std::string, uint32_t> byName;    // name -> index into functions
  uint32_t directoryAddress = 0, directorySize = 0;  // an RVA inside it is a forwarder

  // The RVA a name or an ordinal stands for; fails when there is none.
  std::optional<uint32_t> find(const std::string& name) const;
  std::optional<uint32_t> find(uint16_t ordinal) const;
  bool isForwarder(uint32_t rva) const { return rva - directoryAddress < directorySize; }
};

struct PeImage {
  uint16_t characteristics = 0;
  bool isDll = false;
  uint16_t subsystem = 0;
  uint32_t imageBase = 0;
  uint32_t sizeOfImage = 0;
  uint32_t sizeOfHeaders = 0;
  uint32_t sectionAlignment = 0;
  uint32_t entryPoint = 0;  // RVA; 0 = none
  std::vector<PeSection> sections;  // in ascending address order
  std::vector<ImportedModule> imports;
  ExportTable exports;
  std::vector<uint32_t> relocations;  // RVAs of the HIGHLOW words, in table order
  bool hasRelocationTable = false;    // a directory, even an empty one: the image may move
  uint32_t debugDirectory = 0;        // RVA of the first debug entry; 0 = none
};

inline constexpr uint16_t fileRelocationsStripped = 0x0001;
inline constexpr uint16_t fileDll = 0x2000;
inline constexpr uint32_t sectionExecute = 0x20000000, sectionRead = 0x40000000, sectionWrite = 0x80000000;
// Where the loader places images and where it stops reading: above this size
// an image is refused as damaged rather than given the memory.
inline constexpr uint32_t largestImage = 0x20000000;

// Reads the image in file; fails with why filled when any check fails.
std::optional<PeImage> readPeImage(std::span<const uint8_t> file, LoadFailure& why);

}  // namespace zrk::loader
