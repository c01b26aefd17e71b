// The export as the debugger binds and calls it.
#include <dlfcn.h>
#include <gc/gc.h>

#include <cstring>

#include "disassembler/exportTable.h"
#include "disassembler/tests/decoderTestSupport.h"
#include "platform/tests/treePaths.h"

namespace zrk::opcodeLens::testing {
namespace {

using Export = decltype(&debug_GetAssemblerCommand);

Export boundExport() {
  return reinterpret_cast<Export>(opcodeLens_findExport(
      "?debug_GetAssemblerCommand@@YAXP6G?AW4boolean@_builtIn_class@@_JPAXH@ZP6GPBG0@Z_JGQAEQAPAGQA_J@Z"));
}

TEST(ExportTable, HoldsTheOneExportUnderItsLinkName) { EXPECT_NE(boundExport(), nullptr); }

TEST(ExportTable, ComparesLinkNamesExactly) {
  EXPECT_EQ(opcodeLens_findExport("debug_GetAssemblerCommand"), nullptr);
  EXPECT_EQ(opcodeLens_findExport(""), nullptr);
  EXPECT_EQ(opcodeLens_findExport(nullptr), nullptr);
  std::string longer = std::string(getAssemblerCommandLinkName) + "x";
  EXPECT_EQ(opcodeLens_findExport(longer.c_str()), nullptr);
}

// As the debugger binds it: load the library by its path, find the lookup,
// find the export by its link name, call it.
TEST(ExportTable, BindsThroughTheLoaderByLinkName) {
  void* library = dlopen(zrk::platform::testing::buildPath(OPCODELENS_LIBRARY).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using FindExport = void* (*)(const char*);
  auto findExport = reinterpret_cast<FindExport>(dlsym(library, "opcodeLens_findExport"));
  ASSERT_NE(findExport, nullptr);
  auto call = reinterpret_cast<Export>(findExport(getAssemblerCommandLinkName));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(dlsym(library, "debug_GetAssemblerCommand"), nullptr);  // only the table shows it
  const uint8_t bytes[instructionWindow] = {0xC3};
  char16_t* text = nullptr;
  int64_t next = 0;
  call(nullptr, nullptr, 0x2000, 0, bytes, &text, &next);
  EXPECT_EQ(std::u16string(text), u"ret          ");
  EXPECT_EQ(next, 0x2001);
  dlclose(library);
}

TEST_F(DecoderTest, NextAddressWrapsModulo2To64) {
  Line line = exportLine("55", 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(line.length, 1);  // next address 0, one past the last address
}

TEST_F(DecoderTest, FlagsOtherThanTheColumnsAndModeAreIgnored) {
  EXPECT_EQ(exportLine("55", 0x00401000, 0x01 | 0x08 | 0x20 | 0x8000).text, shown("push", "ebp"));
}

TEST_F(DecoderTest, MissingBytesGiveAnUnknownLineOneByteLong) {
  char16_t* text = nullptr;
  int64_t next = 0;
  boundExport()(nullptr, nullptr, 0x1000, 0, nullptr, &text, &next);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"???          ");
  EXPECT_EQ(next, 0x1001);
}

TEST_F(DecoderTest, TheLineLivesOnTheCollectedHeap) {
  const uint8_t bytes[instructionWindow] = {0x55};
  char16_t* text = nullptr;
  int64_t next = 0;
  boundExport()(nullptr, nullptr, 0x1000, 0, bytes, &text, &next);
  ASSERT_NE(GC_base(text), nullptr);
  EXPECT_GE(GC_size(text), 1536u);
  EXPECT_EQ(std::u16string(text), u"push         ebp");
}

TEST_F(DecoderTest, MissingCallbacksMeanNoNames) {
  const uint8_t bytes[instructionWindow] = {0xE8, 0xF6, 0xFF, 0xFF, 0xFF};
  char16_t* text = nullptr;
  int64_t next = 0;
  boundExport()(nullptr, nullptr, 0x00401005, 0, bytes, &text, &next);
  EXPECT_EQ(std::u16string(text), u"call         00401000 \u2191");
  EXPECT_EQ(next, 0x0040100A);
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
