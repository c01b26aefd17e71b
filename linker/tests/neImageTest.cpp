// NE images linked from OMF objects built record by record, read back
// through the published layout: header fields, tables, entry bundles,
// segment data and relocation records.
#include <gtest/gtest.h>

#include <regex>

#include "linker/neWriter.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/omfBuilder.h"
#include "linker/tests/resBuilder.h"

namespace zrk::link::testing {
namespace {

constexpr uint8_t byteAligned = 0x28, paragraphAligned = 0x68;

std::string messages(const LinkOutcome& outcome) { return std::regex_replace(outcome.out, std::regex(bannerPattern), ""); }

// Reads an NE image by its published layout.
class NeView {
 public:
  explicit NeView(std::string bytes) : bytes_(std::move(bytes)) { header_ = u32(60); }
  uint16_t u16(size_t at) const {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes_.at(at)) | static_cast<uint8_t>(bytes_.at(at + 1)) << 8);
  }
  uint32_t u32(size_t at) const { return u16(at) | uint32_t{u16(at + 2)} << 16; }
  uint8_t u8(size_t at) const { return static_cast<uint8_t>(bytes_.at(at)); }
  size_t header() const { return header_; }
  uint16_t field(size_t offset) const { return u16(header_ + offset); }
  // A table's file offset from its header field.
  size_t table(size_t field) const { return header_ + this->field(field); }
  size_t segmentEntry(int number) const { return table(0x22) + 8 * static_cast<size_t>(number - 1); }
  size_t segmentData(int number) const { return size_t{u16(segmentEntry(number))} << field(0x32); }
  std::string segmentBytes(int number) const {
    return bytes_.substr(segmentData(number), u16(segmentEntry(number) + 2));
  }
  // The relocation records of a segment, 8 bytes each.
  std::vector<std::string> relocations(int number) const {
    size_t at = segmentData(number) + u16(segmentEntry(number) + 2);
    std::vector<std::string> records;
    for (uint16_t i = 0, count = u16(at); i < count; ++i) records.push_back(bytes_.substr(at + 2 + 8 * i, 8));
    return records;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t header_ = 0;
};

std::string record(uint8_t source, uint8_t flags, uint16_t offset, uint16_t first, uint16_t second) {
  return std::string{static_cast<char>(source), static_cast<char>(flags)} + le16(offset) + le16(first) + le16(second);
}

TEST(NeEntryTable, BundlesAndGaps) {
  uint16_t movable = 0;
  std::vector<uint8_t> table = neEntryTable({{1, 1, 0x10, false}, {2, 1, 0x20, false}, {5, 2, 0x30, false}}, movable);
  EXPECT_EQ(table, (std::vector<uint8_t>{1, 1, 1, 0x10, 0, 1, 1, 1, 0x20, 0, 2, 0, 1, 2, 1, 0x30, 0, 0, 0}));
  EXPECT_EQ(movable, 0);
  table = neEntryTable({{200, 3, 0x1234, true}}, movable);
  EXPECT_EQ(table, (std::vector<uint8_t>{127, 0, 72, 0, 1, 0xFF, 3, 0xCD, 0x3F, 3, 0x34, 0x12, 0, 0}));
  EXPECT_EQ(movable, 1);
}

// A DLL whose code refers to imports by name and by ordinal (chained), to
// its own data segment, to a far address of its own, and to a
// floating-point emulator name.
TEST(NeImages, RelocationRecordsOfEachKind) {
  ScratchDirectory dir;
  std::string code(24, '\0');
  std::string fixups = fixupSubrecord(1, 1, 0, 5, 0, 6, 1) +    // Offset16 -> Draw (by name)
                       fixupSubrecord(1, 1, 4, 5, 0, 6, 1) +    // the same again: chained
                       fixupSubrecord(1, 2, 8, 5, 0, 6, 2) +    // Base16 -> Beep (ordinal 7)
                       fixupSubrecord(1, 2, 10, 5, 0, 4, 2) +   // Base16 -> own data segment
                       fixupSubrecord(1, 3, 12, 5, 0, 0, 1, 3) +  // Ptr16 -> code:3
                       fixupSubrecord(1, 1, 16, 5, 0, 6, 3);    // Offset16 -> FIARQQ
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE", "DATA_S", "DATA", "DGROUP"}) +
                         segdef(byteAligned, 24, 1, 2) + segdef(paragraphAligned, 4, 3, 4) + grpdef(5, {2}) +
                         extdef({"Draw", "Beep", "FIARQQ"}) + importDefinition("Draw", "GDI") +
                         importDefinition("Beep", "SOUND", 7) + pubdef(1, {{"entry", 2}}) + exportDefinition("entry", 1) +
                         ledata(1, 0, code) + fixupp(fixups) + ledata(2, 0, "data") + modend());
  LinkOutcome outcome = runLinkWith({"-q", "-TND", "a.obj", "-out:a.dll"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "Warning 2545: No entry point.\n");
  NeView image(dir.read("a.dll"));
  EXPECT_EQ(image.bytes().substr(image.header(), 2), "NE");
  EXPECT_EQ(image.field(0x1C), 2);  // segments
  EXPECT_EQ(image.field(0x0E), 2);  // automatic data
  EXPECT_EQ(image.field(0x32), 9);
  EXPECT_EQ(image.field(0x0C), 0x8309 | 0x300);
  EXPECT_EQ(image.segmentBytes(2), std::string("data") + std::string(12, '\0'));
  const std::string segment = image.segmentBytes(1);
  EXPECT_EQ(image.u16(image.segmentData(1) + 4), 0);  // chained to the location at 0
  EXPECT_EQ(image.u16(image.segmentData(1) + 0), 0xFFFF);
  EXPECT_EQ(image.u16(image.segmentEntry(1) + 4), 0x0C10 | 0x100);  // movable code with relocations
  // Module references: GDI, SOUND; imported names: 0, "GDI", "SOUND", "Draw".
  const size_t names = image.table(0x2A);
  EXPECT_EQ(image.u16(image.table(0x28)), 1);
  EXPECT_EQ(image.u16(image.table(0x28) + 2), 5);
  EXPECT_EQ(image.bytes().substr(names, 16), std::string("\0\3GDI\5SOUND\4Draw", 16));
  EXPECT_EQ(image.relocations(1), (std::vector<std::string>{
                                      record(5, 2, 4, 1, 11),      // Offset16, import by name, chain head
                                      record(2, 1, 8, 2, 7),       // Base16, import by ordinal
                                      record(2, 0, 10, 2, 0),      // Base16, own segment 2
                                      record(3, 0, 12, 1, 3),      // Ptr16, segment 1 offset 3
                                      record(5, 7, 16, 1, 0),      // FIARQQ: operating-system fixup 1
                                  }));
  // Resident names: the module, then the export with its ordinal.
  EXPECT_EQ(image.bytes().substr(image.table(0x26), 13), std::string("\1a\0\0\5entry\1\0\0", 13));
  // Entry table: one movable entry at segment 1, offset 2.
  EXPECT_EQ(image.bytes().substr(image.table(0x04), 10), std::string("\1\xFF\3\xCD\x3F\1\2\0\0\0", 10));
  EXPECT_EQ(image.field(0x30), 1);
}

TEST(NeImages, ExecutableHeaderAndWarnings) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE", "DATA_S", "DATA", "DGROUP"}) + segdef(byteAligned, 4, 1, 2) +
                         segdef(paragraphAligned, 6, 3, 4) + grpdef(5, {2}) + ledata(1, 0, "\x90\x90\x90\xC3") +
                         modendStart(1, 3));
  LinkOutcome outcome = runLinkWith({"-q", "-TN", "a.obj", "-SCUI"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "Warning 2535: Module without export.\n");
  NeView image(dir.read("out.exe"));
  EXPECT_EQ(image.field(0x0C), (0x030A & ~0x100) | 0x200);
  EXPECT_EQ(image.field(0x14), 3);  // IP
  EXPECT_EQ(image.field(0x16), 1);  // CS
  EXPECT_EQ(image.field(0x18), 0);  // SP and SS: the stack joins the automatic data
  EXPECT_EQ(image.field(0x1A), 2);
  EXPECT_EQ(image.field(0x12), 5120);
  // The data segment: 16 bytes in the file, the stack behind them.
  EXPECT_EQ(image.u16(image.segmentEntry(2) + 2), 16);
  EXPECT_EQ(image.u16(image.segmentEntry(2) + 6), 16 + 5120);
  EXPECT_EQ(image.u16(image.segmentEntry(1) + 4), 0x0C10 & ~0x10);  // fixed code, no relocations
}

TEST(NeImages, DllWithoutExportsAndFarTargets) {
  ScratchDirectory dir;
  const std::string head = theadr("a") + lnames({"C1", "CODE", "C2"}) + segdef(byteAligned, 4, 1, 2) + segdef(byteAligned, 4, 3, 2);
  dir.write("a.obj", head + modend());
  EXPECT_EQ(messages(runLinkWith({"-TND", "a.obj", "-out:a.dll", "-SFS"})),
            "Warning 2532: Illegal subsystem specification; GUI assumed.\nWarning 2545: No entry point.\n"
            "Warning 2535: Module without export.\n");
  EXPECT_EQ(NeView(dir.read("a.dll")).field(0x0C), (0x8309 & ~0x200) | 0x100);
  // An offset into another segment with the location's own frame.
  dir.write("b.obj", theadr("b") + lnames({"C1", "CODE", "D1", "DATA"}) + segdef(byteAligned, 4, 1, 2) +
                         segdef(byteAligned, 4, 3, 4) + ledata(1, 0, std::string(4, '\0')) +
                         fixupp(fixupSubrecord(1, 1, 0, 4, 0, 4, 2)) + modend());
  LinkOutcome outcome = runLinkWith({"-q", "-TND", "b.obj", "-out:b.dll"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_NE(outcome.out.find("Fatal error 2558: Mod 'b' Seg 'C1' Off 0\n FixUp 'Offset16 FrameOfLocation TargetSeg 'D1' "),
            std::string::npos)
      << outcome.out;
  // A segment reference to a group without segments.
  dir.write("c.obj", theadr("c") + lnames({"C1", "CODE", "EMPTY"}) + segdef(byteAligned, 2, 1, 2) + grpdef(3, {}) +
                         ledata(1, 0, std::string(2, '\0')) + fixupp(fixupSubrecord(1, 2, 0, 5, 0, 5, 1)) + modend());
  outcome = runLinkWith({"-q", "-TND", "c.obj", "-out:c.dll"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_NE(outcome.out.find("(Target segment not laid out)"), std::string::npos) << outcome.out;
}

// Resources: the table (alignment shift 9, types, resources, names) points
// at each resource's data, each on a sector of its own.
TEST(NeImages, ResourceTableAndData) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE"}) + segdef(byteAligned, 1, 1, 2) + ledata(1, 0, "\xC3") +
                         modendStart(1, 0));
  dir.write("a.res", narrowEntry(u"ICONS", u"MAIN", "first") + narrowEntry(6, 7, std::string(600, 'x')));
  LinkOutcome outcome = runLinkWith({"-q", "-TN", "a.obj", "a.res"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  NeView image(dir.read("out.exe"));
  const size_t table = image.table(0x24);
  const std::string& bytes = image.bytes();
  EXPECT_EQ(image.u16(table), 9);
  // Type "ICONS" (a name at its table offset), one resource "MAIN".
  const uint16_t names = 2 + 8 + 12 + 8 + 12 + 2;
  EXPECT_EQ(image.u16(table + 2), names);
  EXPECT_EQ(image.u16(table + 4), 1);
  const uint16_t firstSector = image.u16(table + 10);
  EXPECT_EQ(image.u16(table + 12), 1);  // 5 bytes: one sector
  EXPECT_EQ(image.u16(table + 14), 0x30);
  EXPECT_EQ(image.u16(table + 16), names + 6);
  // Type 6, resource 7: numbers with bit 15.
  EXPECT_EQ(image.u16(table + 22), 0x8006);
  EXPECT_EQ(image.u16(table + 24), 1);
  const uint16_t secondSector = image.u16(table + 30);
  EXPECT_EQ(image.u16(table + 32), 2);  // 600 bytes: two sectors
  EXPECT_EQ(image.u16(table + 36), 0x8007);
  EXPECT_EQ(image.u16(table + 42), 0);
  EXPECT_EQ(bytes.substr(table + names, 11), "\5ICONS\4MAIN");
  EXPECT_EQ(bytes.substr(size_t{firstSector} * 512, 5), "first");
  EXPECT_EQ(bytes.substr(size_t{secondSector} * 512, 600), std::string(600, 'x'));
  EXPECT_EQ(image.table(0x26), table + names + 11);  // the resident names follow
}

}  // namespace
}  // namespace zrk::link::testing
