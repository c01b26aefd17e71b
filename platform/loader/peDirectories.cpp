// The directory readers behind readPeImage: imports, exports, base
// relocations and the debug entry, each bounded by the data it lies in.
#include <limits>

#include "foundation/format.h"
#include "platform/loader/imageFileView.h"

namespace zrk::loader {

namespace {

constexpr uint32_t importDescriptorSize = 20;
constexpr uint32_t exportDirectorySize = 40;
constexpr uint32_t debugEntrySize = 28;
constexpr uint32_t codeViewType = 2;
constexpr uint32_t ordinalFlag = 0x80000000;
constexpr unsigned relocationAbsolute = 0, relocationHighLow = 3;

bool fail(LoadFailure& why, LoadError error, std::string detail) {
  why = LoadFailure{error, std::move(detail)};
  return false;
}

bool damaged(LoadFailure& why, std::string detail) { return fail(why, LoadError::damagedImage, std::move(detail)); }

bool readImportEntries(const ImageFileView& view, uint32_t table, uint32_t slots, ImportedModule& module,
                       LoadFailure& why) {
  for (uint32_t i = 0;; ++i) {
    if (i > std::numeric_limits<uint32_t>::max() / 4 - table / 4)
      return damaged(why, "import table of '" + module.name + "' without end");
    const auto entry = view.u32(table + 4 * i);
    if (!entry) return damaged(why, "import table of '" + module.name + "' runs out of the image's data");
    if (*entry == 0) return true;
    ImportEntry import;
    import.slot = slots + 4 * i;
    if (!view.bytes(import.slot, 4))
      return damaged(why, "import address table of '" + module.name + "' runs out of the image's data");
    if (*entry & ordinalFlag) {
      if (*entry & 0x7FFF0000)
        return damaged(why, zrk::format("import of '%s' by ordinal 0x%08X", module.name, *entry));
      import.byOrdinal = true;
      import.ordinal = static_cast<uint16_t>(*entry);
    } else {
      auto name = *entry <= std::numeric_limits<uint32_t>::max() - 2 ? view.text(*entry + 2) : std::nullopt;
      if (!view.u16(*entry) || !name || name->empty())
        return damaged(why, zrk::format("import %u of '%s': its name lies outside the image's data", i, module.name));
      import.name = std::move(*name);
    }
    module.entries.push_back(std::move(import));
  }
}

}  // namespace

bool readImports(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why) {
  for (uint32_t i = 0;; ++i) {
    const uint64_t at = uint64_t{address} + uint64_t{importDescriptorSize} * i;
    auto descriptor = at < image.sizeOfImage ? view.bytes(static_cast<uint32_t>(at), importDescriptorSize) : std::nullopt;
    if (!descriptor) return damaged(why, zrk::format("import descriptor %u lies outside the image's data", i));
    const uint32_t lookup = le32(descriptor->data()), nameAt = le32(descriptor->data() + 12);
    const uint32_t slots = le32(descriptor->data() + 16);
    if (nameAt == 0 && slots == 0) return true;
    ImportedModule module;
    auto name = view.text(nameAt, 255);
    if (!name || name->empty()) return damaged(why, zrk::format("the name of imported module %u", i));
    module.name = std::move(*name);
    if (slots == 0) return damaged(why, "imported module '" + module.name + "' has no address table");
    if (!readImportEntries(view, lookup != 0 ? lookup : slots, slots, module, why)) return false;
    image.imports.push_back(std::move(module));
  }
}

bool readExports(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why) {
  auto directory = view.bytes(address, exportDirectorySize);
  if (!directory) return damaged(why, "the export directory lies outside the image's data");
  const uint8_t* d = directory->data();
  ExportTable& exports = image.exports;
  exports.directoryAddress = address;
  exports.directorySize = size;
  exports.ordinalBase = le32(d + 16);
  const uint32_t functionCount = le32(d + 20), nameCount = le32(d + 24);
  const uint32_t functionsAt = le32(d + 28), namesAt = le32(d + 32), ordinalsAt = le32(d + 36);
  if (exports.ordinalBase > 0xFFFF || functionCount > image.sizeOfImage / 4 || nameCount > image.sizeOfImage / 4)
    return damaged(why, zrk::format("export counts %u and %u, ordinal base %u", functionCount, nameCount,
                                    exports.ordinalBase));
  auto functions = view.bytes(functionsAt, 4 * functionCount);
  auto names = view.bytes(namesAt, 4 * nameCount);
  auto ordinals = view.bytes(ordinalsAt, 2 * nameCount);
  if (!functions || !names || !ordinals) return damaged(why, "an export table lies outside the image's data");
  exports.functions.resize(functionCount);
  for (uint32_t i = 0; i < functionCount; ++i) {
    exports.functions[i] = le32(functions->data() + 4 * i);
    if (exports.functions[i] >= image.sizeOfImage)
      return damaged(why, zrk::format("export %u lies outside the image", i + exports.ordinalBase));
  }
  for (uint32_t i = 0; i < nameCount; ++i) {
    auto name = view.text(le32(names->data() + 4 * i));
    const uint16_t index = le16(ordinals->data() + 2 * i);
    if (!name || index >= functionCount) return damaged(why, zrk::format("exported name %u", i));
    exports.byName.emplace(std::move(*name), index);
  }
  return true;
}

bool readRelocations(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why) {
  image.hasRelocationTable = true;
  for (uint32_t offset = 0; offset < size;) {
    auto header = size - offset >= 8 ? view.bytes(address + offset, 8) : std::nullopt;
    if (!header) return damaged(why, zrk::format("relocation block at 0x%08X lies outside the image's data", offset));
    const uint32_t page = le32(header->data()), blockSize = le32(header->data() + 4);
    if (blockSize < 8 || blockSize % 2 != 0 || blockSize > size - offset)
      return damaged(why, zrk::format("relocation block at 0x%08X has the size %u", offset, blockSize));
    auto entries = view.bytes(address + offset + 8, blockSize - 8);
    if (!entries) return damaged(why, zrk::format("relocation block at 0x%08X lies outside the image's data", offset));
    for (uint32_t i = 0; i < entries->size(); i += 2) {
      const uint16_t entry = le16(entries->data() + i);
      const unsigned type = entry >> 12;
      const uint64_t target = uint64_t{page} + (entry & 0xFFF);
      if (type == relocationAbsolute) continue;
      if (type != relocationHighLow)
        return fail(why, LoadError::relocationType, zrk::format("type %u at RVA 0x%08I64X", type, target));
      if (target + 4 > image.sizeOfImage)
        return damaged(why, zrk::format("relocation of RVA 0x%08I64X lies outside the image", target));
      image.relocations.push_back(static_cast<uint32_t>(target));
    }
    offset += blockSize;
  }
  return true;
}

bool readDebug(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why) {
  if (size < debugEntrySize) return damaged(why, zrk::format("debug directory of %u bytes", size));
  auto entry = view.bytes(address, debugEntrySize);
  if (!entry) return damaged(why, "the debug directory lies outside the image's data");
  // The line tables follow their entry directly, where the run time reads them.
  if (le32(entry->data() + 12) == codeViewType && !view.bytes(address + debugEntrySize, le32(entry->data() + 16)))
    return damaged(why, "the line tables behind the debug directory lie outside the image's data");
  image.debugDirectory = address;
  return true;
}

}  // namespace zrk::loader
