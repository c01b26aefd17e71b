// Images linked by our linker, read back, laid out, relocated and bound as
// the loader does it, in any memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/loader/imageLayout.h"
#include "platform/loader/peImage.h"
#include "linker/tests/coffBuilder.h"
#include "platform/loader/tests/testImages.h"

namespace zrk::loader {
namespace {

using namespace testing;

const std::string kernelRoutine = "?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z";

std::string plainProgram() {
  std::string messages;
  std::string image = linkImage({{"main.obj", plainProgramObject(kernelRoutine)},
                                 {"zrkKernel.lib", importLibrary("zrkKernel.dll", {kernelRoutine})}},
                                {"-Entry:_start", "main.obj", "zrkKernel.lib"}, &messages);
  EXPECT_FALSE(image.empty()) << messages;
  return image;
}

const PeSection* sectionNamed(const PeImage& image, const std::string& name) {
  for (const PeSection& section : image.sections)
    if (section.name == name) return &section;
  return nullptr;
}

uint32_t word(std::span<const uint8_t> memory, uint32_t at) {
  return memory[at] | memory[at + 1] << 8 | memory[at + 2] << 16 | static_cast<uint32_t>(memory[at + 3]) << 24;
}

TEST(PeImage, ReadsWhatTheLinkerWrote) {
  const std::string file = plainProgram();
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(bytesOf(file), why);
  ASSERT_TRUE(image) << why.message("out.exe");
  EXPECT_EQ(image->imageBase, 0x400000u);
  EXPECT_FALSE(image->isDll);
  const PeSection* text = sectionNamed(*image, ".text");
  const PeSection* data = sectionNamed(*image, ".data");
  ASSERT_TRUE(text && data);
  EXPECT_EQ(image->entryPoint, text->address);
  ASSERT_EQ(image->imports.size(), 1u);
  EXPECT_EQ(image->imports[0].name, "zrkKernel.dll");
  ASSERT_EQ(image->imports[0].entries.size(), 1u);
  EXPECT_EQ(image->imports[0].entries[0].name, kernelRoutine);
  EXPECT_TRUE(image->hasRelocationTable);
  // The load's operand, the data word that holds the slot's address, and
  // (the import is referred to by address) no thunk.
  EXPECT_TRUE(std::count(image->relocations.begin(), image->relocations.end(), text->address + 1));
  EXPECT_TRUE(std::count(image->relocations.begin(), image->relocations.end(), data->address + 4));
}

TEST(PeImage, IsLaidOutRelocatedAndBound) {
  const std::string file = plainProgram();
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(bytesOf(file), why);
  ASSERT_TRUE(image);
  const PeSection* text = sectionNamed(*image, ".text");
  const PeSection* data = sectionNamed(*image, ".data");
  for (uint32_t base : {image->imageBase, 0x10000000u}) {
    std::vector<uint8_t> memory(image->sizeOfImage);
    layOut(bytesOf(file), *image, memory);
    ASSERT_TRUE(relocate(*image, memory, base, why));
    EXPECT_EQ(word(memory, text->address + 1), base + data->address) << "the load reads _value";
    EXPECT_EQ(word(memory, data->address), 42u);
    EXPECT_EQ(word(memory, data->address + 4), base + image->imports[0].entries[0].slot);
    auto resolve = [&](const ImportedModule& module, const ImportEntry& entry, LoadFailure&) -> std::optional<uint32_t> {
      EXPECT_EQ(module.name, "zrkKernel.dll");
      EXPECT_EQ(entry.name, kernelRoutine);
      return 0x12345678;
    };
    ASSERT_TRUE(bindImports(*image, memory, resolve, why));
    EXPECT_EQ(word(memory, image->imports[0].entries[0].slot), 0x12345678u);
  }
}

TEST(PeImage, BindingStopsAtTheFirstImportNotFound) {
  const std::string file = plainProgram();
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(bytesOf(file), why);
  ASSERT_TRUE(image);
  std::vector<uint8_t> memory(image->sizeOfImage);
  auto refuse = [](const ImportedModule& module, const ImportEntry& entry, LoadFailure& failure) -> std::optional<uint32_t> {
    failure = LoadFailure{LoadError::missingRoutine, importText(module, entry)};
    return std::nullopt;
  };
  EXPECT_FALSE(bindImports(*image, memory, refuse, why));
  EXPECT_EQ(why.message("C:\\p\\out.exe"), "C:\\p\\out.exe: error L009: Imported routine not found: '" + kernelRoutine +
                                                "' of 'zrkKernel.dll'");
}

TEST(PeImage, AnImageWithoutRelocationsStaysAtItsBase) {
  PeImage image;
  image.imageBase = 0x400000;
  LoadFailure why;
  EXPECT_TRUE(relocate(image, {}, 0x400000, why));
  EXPECT_FALSE(relocate(image, {}, 0x10000000, why));
  EXPECT_EQ(why.message("a.exe"), "a.exe: error L007: The image cannot be placed at its preferred base and has no "
                                  "relocations: preferred base 0x00400000");
  image.hasRelocationTable = true;
  image.characteristics = fileRelocationsStripped;
  EXPECT_FALSE(relocate(image, {}, 0x10000000, why));
}

TEST(PeImage, ADllsExportsByNameAndOrdinal) {
  std::string messages;
  const std::string file =
      linkImage({{"answer.obj", answerDllObject()}}, {"-dll", "-Out:answer.dll", "answer.obj"}, &messages);
  ASSERT_FALSE(file.empty()) << messages;
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(bytesOf(file), why);
  ASSERT_TRUE(image) << why.message("answer.dll");
  EXPECT_TRUE(image->isDll);
  const PeSection* text = sectionNamed(*image, ".text");
  ASSERT_TRUE(text);
  EXPECT_EQ(image->exports.find(std::string("answer")), text->address);
  EXPECT_EQ(image->exports.find(uint16_t{1}), text->address);
  EXPECT_FALSE(image->exports.find(std::string("question")));
  EXPECT_FALSE(image->exports.find(uint16_t{2}));
  EXPECT_FALSE(image->exports.isForwarder(text->address));
}

TEST(PeImage, ASixtyFourBitImageIsRefused) {
  std::string messages;
  const std::string file = linkImage({{"main.obj", [] {
                                         zrk::link::testing::CoffBuilder o;
                                         o.machine = zrk::link::coffMachine::amd64;
                                         o.section(".text", zrk::link::testing::textSection, "\xC3");
                                         o.symbol("start", 0, 1);
                                         return o.build();
                                       }()}},
                                     {"-machine:x64", "-Entry:start", "main.obj"}, &messages);
  ASSERT_FALSE(file.empty()) << messages;
  LoadFailure why;
  EXPECT_FALSE(readPeImage(bytesOf(file), why));
  EXPECT_EQ(why.message("wide.exe"), "wide.exe: error L003: A 64-bit (PE32+) image cannot run in this 32-bit process");
}

}  // namespace
}  // namespace zrk::loader
