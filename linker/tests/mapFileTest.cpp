// The map file: its fixed line formats for a small link, the sort it makes
// of the symbol table (which ZARMAP follows), and the letter tables.
#include <gtest/gtest.h>

#include <regex>

#include "linker/linkContext.h"
#include "linker/mapFile.h"
#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/omfBuilder.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

constexpr uint16_t dir32 = coff::i386Relocation::dir32;

// Two objects: a.obj with code, data referring to _helper, an absolute
// symbol and an export of _helper; b.obj adding code to .text.
void writeObjects(const ScratchDirectory& dir) {
  CoffBuilder a;
  int text = a.section(".text", textSection, std::string(0x12, '\x90'));
  a.section(".data", dataSection, std::string(8, '\0'), {{4, 1, dir32}});
  a.section(".drectve", 0x100A00, "/EXPORT:_helper ");
  a.symbol("_start", 0, static_cast<int16_t>(text));
  a.symbol("_helper", 0x10, static_cast<int16_t>(text));
  a.symbol("_d", 0, 2);
  a.symbol("_abs", 0x1234, -1);
  dir.write("a.obj", a.build());
  CoffBuilder b;
  b.section(".text", textSection, "\xC3");
  b.symbol("_b", 0, 1);
  dir.write("b.obj", b.build());
}

// MZ, NE and LX images write the map of their layout as PE images do.
TEST(MapFile, EveryImageKindWritesOneOnRequest) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE"}) + segdef(0x28, 4, 1, 2) +
                         ledata(1, 0, "\x90\x90\x90\xC3") + modendStart(1, 0));
  for (const char* kind : {"-TD", "-TN", "-TL"}) {
    LinkOutcome outcome = runLinkWith({"-q", "-M", kind, "a.obj"});
    ASSERT_EQ(outcome.result, 0) << kind << outcome.out;
    std::string map = dir.read("out.map");
    EXPECT_NE(map.find(" ZRK Linker 7.5.\n  Module 'out.exe' Map. "), std::string::npos) << kind << map;
    EXPECT_NE(map.find("CODE_S::CODE::<no group>"), std::string::npos) << kind << map;
    EXPECT_NE(map.find("   Module 'a'\n"), std::string::npos) << kind << map;
  }
}

TEST(MapFile, LinesAsLaidOut) {
  ScratchDirectory dir;
  writeObjects(dir);
  LinkOutcome outcome = runLinkWith({"-M", "-Entry:_start", "a.obj", "b.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  std::string map = dir.read("out.map");
  std::regex header(R"(^ ZRK Linker 7\.5\.\n  Module 'out\.exe' Map\. (Sun|Mon|Tue|Wed|Thu|Fri|Sat) )"
                    R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123]\d \d\d:\d\d:\d\d \d{4}\n\n)");
  ASSERT_TRUE(std::regex_search(map, header)) << map;
  map = std::regex_replace(map, header, "");
  EXPECT_EQ(map,
            "Frame 001000   Size 000030.  Name=<   .text>, \tChars=60000020h. [CER]\n"
            "Frame 002000   Size 000010.  Name=<   .data>, \tChars=C0000040h. [IRW]\n"
            "\n\t--- S e g m e n t s : ---\n"
            "\nFrame 001000   Size 000030.  Name=<   .text>, \tChars=60000020h. [CER]\n"
            "001000:000000 000030   .text::CODE::<no group> F=0\n"
            "   001000   Module 'a.obj'\n"
            "   001020   Module 'b.obj'\n"
            "\nFrame 002000   Size 000010.  Name=<   .data>, \tChars=C0000040h. [IRW]\n"
            "002000:000000 000008   .data::DATA::DGROUP F=0\n"
            "   002000   Module 'a.obj'\n"
            "\n\t     ------- Names by value Map ---------\n"
            "Frame 001000   Size 000030.  Name=<   .text>, \tChars=60000020h. [CER]\n"
            "001000:000000 000030   .text::CODE::<no group> F=0\n"
            "--- From 'a.obj'\n"
            "01:00001000 _start  (Idle)\n"
            "01:00001010 _helper \n"
            "--- From 'b.obj'\n"
            "01:00001020 _b  (Idle)\n"
            "Frame 002000   Size 000010.  Name=<   .data>, \tChars=C0000040h. [IRW]\n"
            "002000:000000 000008   .data::DATA::DGROUP F=0\n"
            "--- From 'a.obj'\n"
            "02:00002000 _d  (Idle)\n"
            "--- Total Cnt   =     4 --------\n"
            "[absolute] 1234  _abs (Idle)\n"
            "\n--- Exports by Name List: ------\n"
            "01:00001010 _helper \n"
            "'_helper' Exported by '_helper'\n"
            "--- Exports by Ordinal List: ---\n"
            " <7._helper> Ord=1;\n"
            "--------------------------------\n"
            "--- Total Names =     5 --------\n"
            "--- Total Cnt   =     5 --------\n"
            "--------------------------------\n\n");
}

TEST(MapFile, NamedByTheOptionAndDeletedWithAFailedLink) {
  ScratchDirectory dir;
  writeObjects(dir);
  LinkOutcome named = runLinkWith({"-map:first.map", "-Entry:_start", "a.obj", "b.obj"});
  ASSERT_EQ(named.result, 0) << named.out;
  EXPECT_TRUE(dir.exists("first.map"));
  EXPECT_FALSE(dir.exists("out.map"));
  LinkOutcome failed = runLinkWith({"-M", "-Entry:_nowhere", "a.obj", "b.obj"});
  EXPECT_EQ(failed.result, 1);
  EXPECT_FALSE(dir.exists("out.map"));
  EXPECT_FALSE(dir.exists("out.exe"));
}

// Names met in the order _z (data), _a (code): ZARMAP keeps that order, unless
// a map file sorted the table first.
TEST(MapFile, SymbolMapFollowsTheSortedTable) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.section(".text", textSection, "\xC3");
  object.section(".data", dataSection, std::string(4, '\0'));
  object.symbol("_z", 0, 2);
  object.symbol("_a", 0, 1);
  dir.write("a.obj", object.build());
  auto firstName = [&](const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-d", "-Entry:_a", "a.obj"});
    LinkOutcome outcome = runLinkWith(arguments);
    EXPECT_EQ(outcome.result, 0) << outcome.out;
    PeImageView image(dir.read("out.exe"));
    const PeSection* map = image.section("ZARMAP");
    return map ? image.bytes().substr(map->rawPointer + image.u32(map->rawPointer + 12), 2) : "";
  };
  EXPECT_EQ(firstName({}), "_z");
  EXPECT_EQ(firstName({"-M"}), "_a");
}

TEST(MapFile, CharacteristicLettersInTableOrder) {
  EXPECT_EQ(characteristicLetters(0), "[]");
  EXPECT_EQ(characteristicLetters(0xFFFFFFFF), "[CIU*?cFp6LPrihaSERW]");
  EXPECT_EQ(characteristicLetters(sectionFlag::codeSection), "[CER]");
  EXPECT_EQ(characteristicLetters(sectionFlag::uninitializedData), "[URW]");
}

TEST(MapFile, SegmentWithoutClassOrGroup) {
  Name name{1, 4, 0, "CODE"};
  Name empty{2, 0, 0, ""};
  Segment segment;
  segment.name = &name;
  segment.className = &empty;
  segment.offset = 0x10;
  segment.size = 0x2A;
  segment.attributes = 0xC10;
  OutputSection section;
  section.address = 0x1000;
  EXPECT_EQ(mapSegmentLine(section, segment), "001000:000010 00002A   CODE::<no class>::<no group> F=C10\n");
}

}  // namespace
}  // namespace zrk::link::testing
