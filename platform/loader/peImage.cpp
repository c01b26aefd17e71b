#include "platform/loader/peImage.h"

#include <algorithm>

#include "foundation/format.h"
#include "platform/loader/imageFileView.h"

namespace zrk::loader {

namespace {

constexpr uint32_t peSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t i386Machine = 0x14C;
constexpr uint16_t pe32Magic = 0x10B, pe32PlusMagic = 0x20B;
constexpr uint32_t fileHeaderSize = 20;
constexpr uint32_t optionalFixedSize = 96;  // PE32 optional header up to its directories
constexpr uint32_t sectionHeaderSize = 40;
constexpr uint32_t pageSize = 4096;
enum Directory : uint32_t { exportDirectory = 0, importDirectory = 1, relocationDirectory = 5, debugDirectory = 6,
                            tlsDirectory = 9 };

bool fail(LoadFailure& why, LoadError error, std::string detail) {
  why = LoadFailure{error, std::move(detail)};
  return false;
}

bool isPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// The header fields after the signatures; fails naming the first bad one.
bool readHeaders(std::span<const uint8_t> file, PeImage& image, uint32_t& sectionTableAt, uint16_t& sectionCount,
                 std::span<const uint8_t>& directories, LoadFailure& why) {
  if (file.size() < 64) return fail(why, LoadError::notAnImage, "the file is shorter than a DOS header (64 bytes)");
  if (file[0] != 'M' || file[1] != 'Z') return fail(why, LoadError::notAnImage, "no \"MZ\" signature");
  const uint32_t peAt = le32(file.data() + 0x3C);
  if (peAt > file.size() || file.size() - peAt < 4 + fileHeaderSize)
    return fail(why, LoadError::notAnImage, zrk::format("the PE header offset 0x%08X lies outside the file", peAt));
  const uint8_t* pe = file.data() + peAt;
  if (le32(pe) != peSignature) return fail(why, LoadError::notAnImage, "no \"PE\" signature");
  const uint8_t* header = pe + 4;
  const uint16_t machine = le16(header);
  sectionCount = le16(header + 2);
  const uint16_t optionalSize = le16(header + 16);
  image.characteristics = le16(header + 18);
  const uint32_t optionalAt = peAt + 4 + fileHeaderSize;
  if (file.size() - optionalAt < 2) return fail(why, LoadError::damagedImage, "the optional header lies outside the file");
  const uint16_t magic = le16(file.data() + optionalAt);
  if (magic == pe32PlusMagic) return fail(why, LoadError::wideImage, "");
  if (magic != pe32Magic) return fail(why, LoadError::damagedImage, zrk::format("optional header magic 0x%04X", magic));
  if (machine != i386Machine) return fail(why, LoadError::foreignMachine, zrk::format("machine 0x%04X", machine));
  if (optionalSize < optionalFixedSize)
    return fail(why, LoadError::damagedImage, zrk::format("optional header size %u is below 96", optionalSize));
  if (file.size() - optionalAt < optionalSize)
    return fail(why, LoadError::damagedImage, "the optional header lies outside the file");
  const uint8_t* optional = file.data() + optionalAt;
  image.entryPoint = le32(optional + 16);
  image.imageBase = le32(optional + 28);
  image.sectionAlignment = le32(optional + 32);
  const uint32_t fileAlignment = le32(optional + 36);
  image.sizeOfImage = le32(optional + 56);
  image.sizeOfHeaders = le32(optional + 60);
  image.subsystem = le16(optional + 68);
  const uint32_t directoryCount = le32(optional + 92);
  image.isDll = (image.characteristics & fileDll) != 0;
  if (image.imageBase % pageSize != 0)
    return fail(why, LoadError::damagedImage, zrk::format("image base 0x%08X is not a multiple of 4096", image.imageBase));
  if (!isPowerOfTwo(image.sectionAlignment) || !isPowerOfTwo(fileAlignment))
    return fail(why, LoadError::damagedImage, "section or file alignment is not a power of two");
  if (image.sizeOfImage == 0 || image.sizeOfImage > largestImage)
    return fail(why, LoadError::damagedImage, zrk::format("image size 0x%08X", image.sizeOfImage));
  if (uint64_t{image.imageBase} + image.sizeOfImage > 0x100000000ull)
    return fail(why, LoadError::damagedImage, "the image reaches past 4 GiB from its base");
  if (image.sizeOfHeaders > file.size() || image.sizeOfHeaders > image.sizeOfImage)
    return fail(why, LoadError::damagedImage, zrk::format("header size 0x%08X", image.sizeOfHeaders));
  if (directoryCount > 16 || optionalFixedSize + 8 * directoryCount > optionalSize)
    return fail(why, LoadError::damagedImage, zrk::format("directory count %u", directoryCount));
  directories = std::span<const uint8_t>(optional + optionalFixedSize, 8 * directoryCount);
  sectionTableAt = optionalAt + optionalSize;
  if (uint64_t{sectionTableAt} + uint64_t{sectionHeaderSize} * sectionCount > image.sizeOfHeaders)
    return fail(why, LoadError::damagedImage, zrk::format("the table of %u sections lies outside the headers", sectionCount));
  return true;
}

bool readSections(std::span<const uint8_t> file, uint32_t tableAt, uint16_t count, PeImage& image, LoadFailure& why) {
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* entry = file.data() + tableAt + sectionHeaderSize * i;
    PeSection section;
    section.name.assign(reinterpret_cast<const char*>(entry), 8);
    section.name.erase(std::min(section.name.find('\0'), section.name.size()));
    const uint32_t virtualSize = le32(entry + 8);
    section.address = le32(entry + 12);
    const uint32_t rawSize = le32(entry + 16);
    section.rawPointer = le32(entry + 20);
    section.characteristics = le32(entry + 36);
    section.extent = virtualSize != 0 ? virtualSize : rawSize;
    section.dataSize = std::min(rawSize, section.extent);
    const std::string named = zrk::format("section %u (\"%s\")", i + 1, section.name);
    if (section.address < image.sizeOfHeaders || section.address % image.sectionAlignment != 0)
      return fail(why, LoadError::damagedImage, named + zrk::format(": address 0x%08X", section.address));
    if (section.address > image.sizeOfImage || section.extent > image.sizeOfImage - section.address)
      return fail(why, LoadError::damagedImage, named + " reaches past the image size");
    if (section.dataSize != 0 && (section.rawPointer > file.size() || file.size() - section.rawPointer < section.dataSize))
      return fail(why, LoadError::damagedImage, named + ": its data lie outside the file");
    if (!image.sections.empty()) {
      const PeSection& last = image.sections.back();
      if (section.address < last.address + last.extent)
        return fail(why, LoadError::damagedImage, named + " overlaps the section before it");
    }
    image.sections.push_back(std::move(section));
  }
  return true;
}

}  // namespace

std::optional<uint32_t> ExportTable::find(const std::string& name) const {
  auto named = byName.find(name);
  if (named == byName.end() || functions[named->second] == 0) return std::nullopt;
  return functions[named->second];
}

std::optional<uint32_t> ExportTable::find(uint16_t ordinal) const {
  if (ordinal < ordinalBase || ordinal - ordinalBase >= functions.size()) return std::nullopt;
  const uint32_t rva = functions[ordinal - ordinalBase];
  if (rva == 0) return std::nullopt;
  return rva;
}

std::optional<PeImage> readPeImage(std::span<const uint8_t> file, LoadFailure& why) {
  PeImage image;
  uint32_t tableAt = 0;
  uint16_t sectionCount = 0;
  std::span<const uint8_t> directories;
  if (!readHeaders(file, image, tableAt, sectionCount, directories, why)) return std::nullopt;
  if (!readSections(file, tableAt, sectionCount, image, why)) return std::nullopt;
  if (image.entryPoint != 0 && image.entryPoint >= image.sizeOfImage) {
    fail(why, LoadError::damagedImage, zrk::format("entry point 0x%08X lies outside the image", image.entryPoint));
    return std::nullopt;
  }
  const ImageFileView view(file, image.sizeOfHeaders, image.sections);
  auto directory = [&](uint32_t index) -> std::pair<uint32_t, uint32_t> {
    if (8 * index + 8 > directories.size()) return {0, 0};
    return {le32(directories.data() + 8 * index), le32(directories.data() + 8 * index + 4)};
  };
  for (uint32_t i = 0; i < directories.size() / 8; ++i) {
    auto [address, size] = directory(i);
    if ((address != 0 || size != 0) && (address > image.sizeOfImage || size > image.sizeOfImage - address)) {
      fail(why, LoadError::damagedImage, zrk::format("data directory %u lies outside the image", i));
      return std::nullopt;
    }
  }
  if (directory(tlsDirectory).first != 0) {
    fail(why, LoadError::unsupported, "thread-local storage (data directory 9)");
    return std::nullopt;
  }
  const bool read = [&] {
    auto [ea, es] = directory(exportDirectory);
    if (ea != 0 && !readExports(view, ea, es, image, why)) return false;
    auto [ia, is] = directory(importDirectory);
    if (ia != 0 && !readImports(view, ia, is, image, why)) return false;
    auto [ra, rs] = directory(relocationDirectory);
    if (ra != 0 && !readRelocations(view, ra, rs, image, why)) return false;
    auto [da, ds] = directory(debugDirectory);
    if (da != 0 && !readDebug(view, da, ds, image, why)) return false;
    return true;
  }();
  if (!read) return std::nullopt;
  return image;
}

}  // namespace zrk::loader
