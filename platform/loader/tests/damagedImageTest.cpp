// Damaged images: each header field, section extent, directory and
// relocation block spoiled in turn, and truncations at every length, are
// refused with their message; nothing of them is ever laid out.
#include <gtest/gtest.h>

#include "linker/tests/coffBuilder.h"
#include "platform/loader/peImage.h"
#include "platform/loader/tests/testImages.h"

namespace zrk::loader {
namespace {

using namespace testing;

const std::string kernelRoutine = "?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z";

// A program with imports, relocations and line tables (-d: the debug
// directory).
std::string goodImage() {
  std::string messages;
  std::string image = linkImage({{"main.obj", plainProgramObject(kernelRoutine)},
                                 {"zrkKernel.lib", importLibrary("zrkKernel.dll", {kernelRoutine})}},
                                {"-d", "-Entry:_start", "main.obj", "zrkKernel.lib"}, &messages);
  EXPECT_FALSE(image.empty()) << messages;
  return image;
}

uint32_t get32(const std::string& file, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(file[at + i]);
  return value;
}

void put(std::string& file, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
}

// Where the fields of the good image lie in its file.
struct Fields {
  size_t pe, optional, directories, sectionTable;
  size_t importDescriptor;  // the first descriptor
  size_t firstImport;       // the first address-table entry
  size_t relocations;       // the first block
  size_t debugEntry;
};

size_t fileOffset(const PeImage& image, uint32_t rva) {
  for (const PeSection& section : image.sections)
    if (rva >= section.address && rva - section.address < section.dataSize) return section.rawPointer + rva - section.address;
  ADD_FAILURE() << "no section holds " << rva;
  return 0;
}

Fields fieldsOf(const std::string& file) {
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(bytesOf(file), why);
  EXPECT_TRUE(image) << why.message("good.exe");
  Fields f{};
  f.pe = get32(file, 0x3C);
  f.optional = f.pe + 24;
  f.directories = f.optional + 96;
  f.sectionTable = f.optional + (static_cast<uint8_t>(file[f.pe + 20]) | static_cast<uint8_t>(file[f.pe + 21]) << 8);
  f.importDescriptor = fileOffset(*image, get32(file, f.directories + 8));
  f.firstImport = fileOffset(*image, image->imports.at(0).entries.at(0).slot);
  f.relocations = fileOffset(*image, get32(file, f.directories + 5 * 8));
  f.debugEntry = fileOffset(*image, image->debugDirectory);
  return f;
}

struct Spoil {
  const char* what;
  size_t Fields::*base;  // null: from the file's start
  size_t offset;
  uint32_t value;
  int width;
  LoadError expected;
};

const Spoil spoils[] = {
    {"MZ signature", nullptr, 0, 'X', 1, LoadError::notAnImage},
    {"PE header offset", nullptr, 0x3C, 0xFFFFFF00, 4, LoadError::notAnImage},
    {"PE signature", &Fields::pe, 0, 0x4551, 4, LoadError::notAnImage},
    {"machine", &Fields::pe, 4, 0x1C0, 2, LoadError::foreignMachine},
    {"optional header size", &Fields::pe, 20, 40, 2, LoadError::damagedImage},
    {"optional header size past the file", &Fields::pe, 20, 0xFFFF, 2, LoadError::damagedImage},
    {"section count", &Fields::pe, 6, 0x400, 2, LoadError::damagedImage},
    {"magic", &Fields::optional, 0, 0x107, 2, LoadError::damagedImage},
    {"entry point", &Fields::optional, 16, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"image base", &Fields::optional, 28, 0x400800, 4, LoadError::damagedImage},
    {"image base near the top", &Fields::optional, 28, 0xFFFFE000, 4, LoadError::damagedImage},
    {"section alignment", &Fields::optional, 32, 0x1001, 4, LoadError::damagedImage},
    {"file alignment", &Fields::optional, 36, 0, 4, LoadError::damagedImage},
    {"image size zero", &Fields::optional, 56, 0, 4, LoadError::damagedImage},
    {"image size huge", &Fields::optional, 56, 0xFFFFF000, 4, LoadError::damagedImage},
    {"image size below the sections", &Fields::optional, 56, 0x2000, 4, LoadError::damagedImage},
    {"header size", &Fields::optional, 60, 0x7FFFFFFF, 4, LoadError::damagedImage},
    {"directory count", &Fields::optional, 92, 17, 4, LoadError::damagedImage},
    {"section address unaligned", &Fields::sectionTable, 12, 0x1010, 4, LoadError::damagedImage},
    {"section address inside the headers", &Fields::sectionTable, 12, 0, 4, LoadError::damagedImage},
    {"section address past the image", &Fields::sectionTable, 12, 0x7FFFF000, 4, LoadError::damagedImage},
    {"section extent past the image", &Fields::sectionTable, 8, 0x7FFFFFFF, 4, LoadError::damagedImage},
    {"section data past the file", &Fields::sectionTable, 20, 0x7FFFFF00, 4, LoadError::damagedImage},
    {"second section over the first", &Fields::sectionTable, 40 + 12, 0x1000, 4, LoadError::damagedImage},
    {"export directory past the image", &Fields::directories, 0, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"import directory size past the image", &Fields::directories, 8 + 4, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"import directory in no section's data", &Fields::directories, 8, 0x800, 4, LoadError::damagedImage},
    {"imported module's name", &Fields::importDescriptor, 12, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"imported module's address table", &Fields::importDescriptor, 16, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"imported routine's name", &Fields::firstImport, 0, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"import by a bad ordinal", &Fields::firstImport, 0, 0x80010001, 4, LoadError::damagedImage},
    {"relocation block size below 8", &Fields::relocations, 4, 6, 4, LoadError::damagedImage},
    {"relocation block size odd", &Fields::relocations, 4, 11, 4, LoadError::damagedImage},
    {"relocation block past its directory", &Fields::relocations, 4, 0x10000, 4, LoadError::damagedImage},
    {"relocation page past the image", &Fields::relocations, 0, 0x7FFFF000, 4, LoadError::damagedImage},
    {"relocation of 64 bits", &Fields::relocations, 8, 0xA000, 2, LoadError::relocationType},
    {"relocation of the high half", &Fields::relocations, 8, 0x1000, 2, LoadError::relocationType},
    {"debug directory too small", &Fields::directories, 6 * 8 + 4, 20, 4, LoadError::damagedImage},
    {"line tables past the data", &Fields::debugEntry, 16, 0x7FFFFFF0, 4, LoadError::damagedImage},
    {"thread-local storage", &Fields::directories, 9 * 8, 0x1000, 4, LoadError::unsupported},
};

TEST(DamagedImages, EachSpoiledFieldIsRefusedWithItsMessage) {
  const std::string good = goodImage();
  ASSERT_FALSE(good.empty());
  const Fields fields = fieldsOf(good);
  for (const Spoil& spoil : spoils) {
    std::string file = good;
    put(file, (spoil.base ? fields.*spoil.base : 0) + spoil.offset, spoil.value, spoil.width);
    LoadFailure why;
    EXPECT_FALSE(readPeImage(bytesOf(file), why)) << spoil.what;
    EXPECT_EQ(why.error, spoil.expected) << spoil.what << ": " << why.message("bad.exe");
    EXPECT_NE(why.message("bad.exe").find("bad.exe: error L0"), std::string::npos);
  }
}

// A truncated file is read only when every byte the image uses is still
// there (the headers and each section's data); shorter, it is refused.
TEST(DamagedImages, TruncationsAtEveryLength) {
  const std::string good = goodImage();
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(bytesOf(good), why);
  ASSERT_TRUE(image);
  size_t needed = image->sizeOfHeaders;
  for (const PeSection& section : image->sections) needed = std::max<size_t>(needed, section.rawPointer + section.dataSize);
  for (size_t length = 0; length < good.size(); ++length) {
    const std::string file = good.substr(0, length);
    EXPECT_EQ(readPeImage(bytesOf(file), why).has_value(), length >= needed) << length;
  }
}

}  // namespace
}  // namespace zrk::loader
