// LX images linked from 32-bit OMF objects built record by record, read
// back through the published layout: object and page tables, entry
// bundles, fixup pages and records.
#include <gtest/gtest.h>

#include <regex>

#include "linker/lxWriter.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/omfBuilder.h"
#include "linker/tests/resBuilder.h"

namespace zrk::link::testing {
namespace {

constexpr uint8_t byteAligned32 = 0x29;

std::string messages(const LinkOutcome& outcome) { return std::regex_replace(outcome.out, std::regex(bannerPattern), ""); }

class LxView {
 public:
  explicit LxView(std::string bytes) : bytes_(std::move(bytes)) { header_ = u32(60); }
  uint16_t u16(size_t at) const {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes_.at(at)) | static_cast<uint8_t>(bytes_.at(at + 1)) << 8);
  }
  uint32_t u32(size_t at) const { return u16(at) | uint32_t{u16(at + 2)} << 16; }
  uint32_t field(size_t offset) const { return u32(header_ + offset); }
  size_t table(size_t offset) const { return header_ + field(offset); }
  // Object n (from 1): virtual size, base, flags, first page, page count.
  uint32_t object(int n, int word) const { return u32(table(0x40) + 24 * static_cast<size_t>(n - 1) + 4 * static_cast<size_t>(word)); }
  // Page n (from 1): data offset, size, flags.
  uint32_t pageOffset(int n) const { return u32(table(0x48) + 8 * static_cast<size_t>(n - 1)); }
  uint16_t pageSize(int n) const { return u16(table(0x48) + 8 * static_cast<size_t>(n - 1) + 4); }
  uint16_t pageFlags(int n) const { return u16(table(0x48) + 8 * static_cast<size_t>(n - 1) + 6); }
  // The fixup records of page n (from 1), as bytes.
  std::string fixups(int n) const {
    const size_t pages = table(0x68);
    const uint32_t from = u32(pages + 4 * static_cast<size_t>(n - 1)), to = u32(pages + 4 * static_cast<size_t>(n));
    return bytes_.substr(table(0x6C) + from, to - from);
  }
  std::string pageData(int n) const { return bytes_.substr(field(0x80) + pageOffset(n), pageSize(n)); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t header_ = 0;
};

std::string internal(uint8_t source, int16_t offset, uint8_t object, uint32_t target) {
  return std::string{static_cast<char>(source), '\x10'} + le16(static_cast<uint16_t>(offset)) + static_cast<char>(object) + le32(target);
}

TEST(LxEntryTable, BundlesOfConsecutiveOrdinalsAndSkips) {
  std::vector<uint8_t> table = lxEntryTable({{1, 1, 0x10}, {2, 1, 0x20}, {3, 2, 0x30}, {200, 1, 0x40}});
  std::vector<uint8_t> expected = {2, 3, 1, 0, 1, 0x10, 0, 0, 0, 1, 0x20, 0, 0, 0,  // ordinals 1-2, object 1
                                   1, 3, 2, 0, 1, 0x30, 0, 0, 0,                     // ordinal 3, object 2
                                   127, 0, 69, 0,                                   // 4-199 skipped
                                   1, 3, 1, 0, 1, 0x40, 0, 0, 0, 0};
  EXPECT_EQ(table, expected);
}

TEST(LxImages, LeIsRefused) {
  ScratchDirectory dir;
  // An LE link refuses no record (TYPDEF is unsupported elsewhere): the
  // image is what it refuses.
  dir.write("a.obj", theadr("a") + lnames({"C", "CODE"}) + segdef(byteAligned32, 1, 1, 2, true) +
                         omfRecord(0x8E, "x") + ledata(1, 0, "\xC3", true) + modend());
  LinkOutcome outcome = runLinkWith({"-q", "-TE", "a.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.out, "Internal fatal error 2503: Unsupported LE image format\n");
  EXPECT_FALSE(dir.exists("out.exe"));
}

// Code of two pages with an address spanning them, a data object whose
// first page is all zeros, references to the data, to an import by name
// and to one by ordinal with a displacement.
TEST(LxImages, ObjectsPagesAndFixups) {
  ScratchDirectory dir;
  std::string code(4100, '\0');
  std::string data(8192 + 4, '\0');
  data.replace(8192, 4, "DATA");
  const std::string fixups = fixupSubrecord(1, 9, 0, 5, 0, 4, 2) +  // Offset32 -> data:0 (plus content 8192)
                             fixupSubrecord(1, 9, 8, 5, 0, 6, 1) +  // Offset32 -> Show (by name)
                             fixupSubrecord(1, 9, 12, 5, 0, 6, 2) +  // Offset32 -> Beep+4 (ordinal 7)
                             fixupSubrecord(0, 9, 16, 5, 0, 4, 2);  // Offset32Self -> data:0
  std::string more = fixupSubrecord(1, 9, 4094 - 4000, 5, 0, 4, 1, 0, true);  // Offset32 across the page end
  code.replace(0, 4, le32(8192));
  code.replace(12, 4, le32(4));
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE", "DATA_S", "DATA"}) +
                         segdef(byteAligned32, static_cast<uint32_t>(code.size()), 1, 2, true) +
                         segdef(byteAligned32, static_cast<uint32_t>(data.size()), 3, 4, true) +
                         extdef({"Show", "Beep"}) + importDefinition("Show", "VIOCALLS") +
                         importDefinition("Beep", "DOSCALLS", 7) + ledata(1, 0, code.substr(0, 4000), true) +
                         fixupp(fixups, true) + ledata(1, 4000, code.substr(4000), true) + fixupp(more, true) +
                         ledata(2, 0, data, true) + modendStart(1, 0));
  LinkOutcome outcome = runLinkWith({"-q", "-TL", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  LxView image(dir.read("out.exe"));
  EXPECT_EQ(image.bytes().substr(image.u32(60), 2), "LX");
  EXPECT_EQ(image.field(0x28), 4096u);
  EXPECT_EQ(image.field(0x44), 2u);  // objects
  EXPECT_EQ(image.field(0x14), 5u);  // pages: 2 of code, 3 of data
  EXPECT_EQ(image.field(0x10), 0x300u);
  EXPECT_EQ(image.field(0x18), 1u);  // entry object and offset
  EXPECT_EQ(image.field(0x1C), 0u);
  EXPECT_EQ(image.object(1, 0), 4112u);  // code: its size rounded to 16
  EXPECT_EQ(image.object(1, 1), 0x1000u);
  EXPECT_EQ(image.object(1, 2), 0x2001u | 4);
  EXPECT_EQ(image.object(1, 3), 1u);
  EXPECT_EQ(image.object(1, 4), 2u);
  EXPECT_EQ(image.object(2, 1), 0x3000u);
  EXPECT_EQ(image.object(2, 2), 0x2001u | 2);
  EXPECT_EQ(image.object(2, 3), 3u);
  EXPECT_EQ(image.object(2, 4), 3u);
  EXPECT_EQ(image.pageFlags(3), 3);  // zeros: no data
  EXPECT_EQ(image.pageFlags(4), 3);
  EXPECT_EQ(image.pageFlags(5), 0);
  EXPECT_EQ(image.pageData(5).substr(0, 4), "DATA");
  EXPECT_EQ(image.pageFlags(2), 3);  // the code's last 16 bytes are zeros too
  EXPECT_EQ(image.pageSize(1), 4096);
  // Module "VIOCALLS" is 2, "DOSCALLS" 1; "Show" stands at 1 in the names.
  EXPECT_EQ(image.fixups(1), internal(7, 0, 2, 8192) + std::string("\7\2\x08\0\2\1\0", 7) +
                                 std::string("\7\x25\x0C\0\1\7\0", 7) + le32(4) + internal(8, 16, 2, 0) +
                                 internal(7, 4094, 1, 0));
  EXPECT_EQ(image.fixups(2), internal(7, -2, 1, 0));
  EXPECT_EQ(image.bytes().substr(image.table(0x70), 18), std::string("\x08") + "DOSCALLS" + "\x08" + "VIOCALLS");
}

TEST(LxImages, ShortSelfRelativeJumpIsRefused) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"C", "CODE"}) + segdef(byteAligned32, 2, 1, 2, true) + extdef({"x"}) +
                         ledata(1, 0, std::string("\xEB\x00", 2), true) + fixupp(fixupSubrecord(0, 0, 1, 5, 0, 6, 1), true) +
                         pubdef(1, {{"x", 0}}, true) + modend());
  EXPECT_EQ(messages(runLinkWith({"-TL", "a.obj"})), "Internal fatal error 2503: Invalid LX reloc lobyte\n\n");
}

// Resources go to objects of their own behind the image's, a new one
// before an object would pass 0xFFFF bytes; names are refused.
TEST(LxImages, ResourceObjectsAndTable) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"C", "CODE"}) + segdef(byteAligned32, 1, 1, 2, true) +
                         ledata(1, 0, "\xC3", true) + modendStart(1, 0));
  dir.write("a.res", narrowEntry(10, 1, std::string(0x8001, 'a')) + narrowEntry(10, 2, std::string(0x8000, 'b')) +
                         narrowEntry(10, 3, "ccc"));
  LinkOutcome outcome = runLinkWith({"-q", "-TL", "a.obj", "a.res"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  LxView image(dir.read("out.exe"));
  EXPECT_EQ(image.field(0x44), 3u);  // the code and two resource objects
  EXPECT_EQ(image.field(0x54), 3u);
  const size_t table = image.table(0x50);
  auto entry = [&](int i, size_t at) { return table + 14 * static_cast<size_t>(i) + at; };
  EXPECT_EQ(image.u16(entry(0, 0)), 10);
  EXPECT_EQ(image.u16(entry(0, 2)), 1);
  EXPECT_EQ(image.u32(entry(0, 4)), 0x8001u);
  EXPECT_EQ(image.u16(entry(0, 8)), 2);
  EXPECT_EQ(image.u32(entry(0, 10)), 0u);
  EXPECT_EQ(image.u16(entry(1, 8)), 3);  // 0x8004 + 0x8000 would pass 0xFFFF
  EXPECT_EQ(image.u32(entry(1, 10)), 0u);
  EXPECT_EQ(image.u16(entry(2, 8)), 3);
  EXPECT_EQ(image.u32(entry(2, 10)), 0x8000u);
  EXPECT_EQ(image.object(2, 0), 0x8001u);
  EXPECT_EQ(image.object(3, 0), 0x8003u);
  EXPECT_EQ(image.object(2, 2), 0x2009u);
  EXPECT_EQ(image.pageData(image.object(3, 3)).substr(0, 2), "bb");

  dir.write("b.res", narrowEntry(u"NAMED", 1, "x"));
  EXPECT_EQ(messages(runLinkWith({"-TL", "a.obj", "b.res"})), "Fatal error 2549: LX resource 'NAMED' has incorrect type.\n");
}

}  // namespace
}  // namespace zrk::link::testing
