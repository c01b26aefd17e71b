// OMF objects and libraries built record by record: what the reader makes
// of them in the link model, the messages for bad records, and the MZ
// images linked from them.
#include <gtest/gtest.h>

#include <regex>

#include "linker/inputReader.h"
#include "linker/linkContext.h"
#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/omfBuilder.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

std::string messages(const LinkOutcome& outcome) { return std::regex_replace(outcome.out, std::regex(bannerPattern), ""); }

constexpr uint8_t byteAligned = 0x20 | 0x08, paragraphAligned = 0x60 | 0x08;  // public combination
constexpr uint8_t byteAligned32 = byteAligned | 1;

// The records of a module with one code segment "CODE_S" of class "CODE"
// (segment 1) holding bytes, whatever else comes before MODEND.
std::string codeModule(const std::string& name, const std::string& bytes, const std::string& more = "",
                       uint8_t attributes = byteAligned) {
  return theadr(name) + lnames({"CODE_S", "CODE"}) + segdef(attributes, static_cast<uint32_t>(bytes.size()), 1, 2,
                                                            attributes & 1) +
         ledata(1, 0, bytes, attributes & 1) + more + modend();
}

// Reads inputs into a link model without writing an image.
class ModelReader {
 public:
  explicit ModelReader(TargetKind kind) {
    link_.settings.targetKind = kind;
    applyTargetDefaults(link_.settings);
    internWellKnownNames(link_);
  }
  void read(const std::string& bytes, std::u16string name = u"t.obj") {
    readInput(link_, InputFile::fromBytes(std::move(name), std::vector<uint8_t>(bytes.begin(), bytes.end())), false);
  }
  LinkModel& model() { return link_.model; }
  Symbol* symbol(std::string_view name) { return link_.model.findSymbol(link_.model.names.intern(name)); }
  LinkContext& link() { return link_; }

 private:
  OutputWriters writers_{{[](std::string_view) {}, [](std::string_view) {}}};
  Reporter reporter_{writers_, u""};
  LinkContext link_{reporter_};
};

TEST(OmfRecords, ChecksumZeroIsAcceptedAndAWrongOneIsRefused) {
  ScratchDirectory dir;
  std::string object = codeModule("m", "\xC3");
  std::string unsummed = object;
  unsummed[2 + 1 + 2] = 0;  // THEADR "m": type, length (2), count, 'm', checksum
  dir.write("zero.obj", unsummed);
  EXPECT_EQ(runLinkWith({"-q", "-c", "-TD", "zero.obj"}).result, 0);
  std::string wrong = object;
  wrong[2 + 1 + 2] = 1;
  dir.write("wrong.obj", wrong);
  LinkOutcome outcome = runLinkWith({"-q", "-c", "-TD", "wrong.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.out, "Fatal error 2517: 'wrong.obj', 0 - invalid OMF record 'THEADR' check sum\n");
  // Without -c the checksum is not looked at.
  EXPECT_EQ(runLinkWith({"-q", "-TD", "wrong.obj"}).result, 0);
}

TEST(OmfRecords, ParagraphSegmentsOfTwoModules) {
  ModelReader reader(TargetKind::mz);
  for (const char* name : {"a", "b"})
    reader.read(theadr(name) + lnames({"S", "DATA"}) + segdef(paragraphAligned, 5, 1, 2) + modend());
  Segment* segment = reader.model().findSegment(reader.model().names.intern("S"), reader.model().names.intern("DATA"));
  ASSERT_NE(segment, nullptr);
  ASSERT_EQ(segment->contributions.size(), 2u);
  EXPECT_EQ(segment->contributions[0]->offset, 0u);
  EXPECT_EQ(segment->contributions[1]->offset, 16u);
  EXPECT_EQ(segment->size, 32u);
}

TEST(OmfRecords, SixteenBitSegmentPast65280Bytes) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"BIG", "DATA"}) + segdef(byteAligned, 0xFF00, 1, 2) + modend());
  dir.write("b.obj", theadr("b") + lnames({"BIG", "DATA"}) + segdef(byteAligned, 1, 1, 2) + modend());
  LinkOutcome outcome = runLinkWith({"-q", "-TD", "a.obj", "b.obj"});
  EXPECT_EQ(outcome.out, "Fatal error 2556: 16 bit Segment 'BIG' from 'b' overflow. Size= 0000FF01.\n");
  // A 32-bit segment may grow further.
  ModelReader reader(TargetKind::pe);
  reader.read(theadr("c") + lnames({"BIG", "DATA"}) + segdef(byteAligned32, 0x10000, 1, 2, true) + modend());
}

TEST(OmfRecords, PublicOffsetsAreUnsigned) {
  ModelReader reader(TargetKind::mz);
  reader.read(codeModule("m", std::string(0x90, '\x90'), pubdef(1, {{"low", 0x7F}, {"high", 0x80}, {"top", 0xFFF0}})));
  EXPECT_EQ(reader.symbol("low")->offset, 0x7Fu);
  EXPECT_EQ(reader.symbol("high")->offset, 0x80u);
  EXPECT_EQ(reader.symbol("top")->offset, 0xFFF0u);
  EXPECT_EQ(reader.symbol("top")->kind, SymbolKind::publicSymbol);
}

TEST(OmfRecords, FixupAfterDataOfNoSegmentIsIgnored) {
  ModelReader reader(TargetKind::mz);
  // LEDATA for segment 7 (none), then a FIXUPP that would need a target.
  reader.read(theadr("m") + lnames({"CODE_S", "CODE"}) + segdef(byteAligned, 4, 1, 2) + ledata(7, 0, "ab") +
              fixupp(fixupSubrecord(1, 1, 0, 5, 0, 4, 1)) + ledata(1, 0, "\x90\x90\x90\xC3") + modend());
  Segment* code = reader.model().findSegment(reader.model().names.intern("CODE_S"), reader.model().names.intern("CODE"));
  ASSERT_NE(code, nullptr);
  EXPECT_TRUE(code->contributions[0]->fixups.empty());
}

struct RefusedCase {
  const char* title;
  const char* target;
  std::string object;
  std::string message;
};

TEST(OmfRecords, RefusedRecordsNameTheirOffsetAndKind) {
  const std::string head = theadr("m") + lnames({"CODE_S", "CODE"}) + segdef(byteAligned, 4, 1, 2);
  const size_t at = head.size();
  auto hex = [](size_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%zX", value);
    return std::string(text);
  };
  const std::vector<RefusedCase> cases = {
      {"LEXTDEF in a PE link", "-TP", head + omfRecord(0xB4, counted("x") + omfIndex(0)) + modend(),
       "Fatal error 2520: 't.obj', " + hex(at) + " - unsupported OMF record 'LEXTDEF'\n"},
      {"MODEND32 in an MZ link", "-TD", head + omfRecord(0x8B, std::string(1, '\0')),
       "Fatal error 2519: 't.obj', " + hex(at) + " - illegal OMF record 'MODEND32'\n"},
      {"TYPDEF anywhere", "-TD", head + omfRecord(0x8E, "x") + modend(),
       "Fatal error 2520: 't.obj', " + hex(at) + " - unsupported OMF record 'TYPDEF'\n"},
      {"unknown record type", "-TD", head + omfRecord(0x84, "x") + modend(),
       "Fatal error 2518: 't.obj', " + hex(at) + " - unknown OMF record type '84'\n"},
      {"FIXUP location 11 without M", "-TD",
       head + ledata(1, 0, "abcd") + fixupp(fixupSubrecord(0, 11, 2, 5, 0, 4, 1)) + modend(),
       "Fatal error 2560: Unsupported OMF FixUp (Offset=000002) Location type = 11.\n"},
      {"fixup past the data's bytes", "-TD",
       head + ledata(1, 0, "abc") + fixupp(fixupSubrecord(1, 1, 2, 5, 0, 4, 1)) + modend(),
       "Fatal error 2526: 't.obj', " + hex(at + ledata(1, 0, "abc").size()) + " - OMF record 'FIXUPP' format error\n"},
      {"data past the segment's length", "-TD", head + ledata(1, 2, "abc") + modend(),
       "Fatal error 2526: 't.obj', " + hex(at) + " - OMF record 'LEDATA' format error\n"},
      {"name index past the names", "-TD", theadr("m") + lnames({"A"}) + segdef(byteAligned, 4, 1, 2) + modend(),
       "Fatal error 2526: 't.obj', " + hex(theadr("m").size() + lnames({"A"}).size()) +
           " - OMF record 'SEGDEF' format error\n"},
      {"alignment 0", "-TD", theadr("m") + lnames({"A", "B"}) + segdef(0x08, 4, 1, 2) + modend(),
       "Fatal error 2531: 't.obj', " + hex(theadr("m").size() + lnames({"A", "B"}).size()) +
           " - unsupported OMF segment attributes (A = 0)\n"},
      {"no MODEND", "-TD", head, "Fatal error 2514: 't.obj' - file format error\n"},
      {"OMF object on x64", "-machine:x64", head + modend(),
       "Fatal error 2565: Module 't.obj' machine type 'X86' conflicts with target machine type 'X64'\n"},
  };
  for (const RefusedCase& c : cases) {
    ScratchDirectory dir;
    dir.write("t.obj", c.object);
    LinkOutcome outcome = runLinkWith({"-q", c.target, "t.obj"});
    EXPECT_EQ(outcome.result, 1) << c.title;
    EXPECT_EQ(outcome.out, c.message) << c.title;
  }
}

TEST(OmfRecords, LocalPublicsAreSkippedInAPeLink) {
  ModelReader reader(TargetKind::pe);
  reader.read(codeModule("m", "\xC3", omfRecord(0xB6, omfIndex(0) + omfIndex(1) + counted("hidden") + le16(0) + omfIndex(0))));
  EXPECT_EQ(reader.model().names.find("m|hidden"), nullptr);
  ModelReader mz(TargetKind::mz);
  mz.read(codeModule("m", "\xC3", omfRecord(0xB6, omfIndex(0) + omfIndex(1) + counted("hidden") + le16(0) + omfIndex(0))));
  ASSERT_NE(mz.symbol("m|hidden"), nullptr);
  EXPECT_EQ(mz.symbol("m|hidden")->kind, SymbolKind::publicSymbol);
}

// More names than one dictionary block holds: modules are found through
// every bucket of both blocks.
TEST(OmfLibraries, DictionaryIsReadThroughEveryBucketOfEveryBlock) {
  std::vector<std::pair<std::string, std::vector<std::string>>> modules;
  std::string externals;
  std::vector<std::string> wanted;
  for (int i = 0; i < 60; ++i) {
    std::string name = "function" + std::to_string(i);
    modules.push_back({codeModule("m" + std::to_string(i), "\xC3", pubdef(1, {{name, 0}})), {name}});
    wanted.push_back(name);
  }
  ModelReader reader(TargetKind::mz);
  reader.read(theadr("main") + extdef(wanted) + modend(), u"main.obj");
  reader.read(omfLibrary(modules), u"lib.lib");
  for (const std::string& name : wanted) {
    ASSERT_NE(reader.symbol(name), nullptr) << name;
    EXPECT_EQ(reader.symbol(name)->kind, SymbolKind::publicSymbol) << name;
  }
  EXPECT_EQ(reader.model().searchList().front()->dictionary.size(), 60u);
}

TEST(OmfLibraries, BadPageSizeAndBadBuckets) {
  ScratchDirectory dir;
  std::string library = omfLibrary({{codeModule("m", "\xC3", pubdef(1, {{"f", 0}})), {"f"}}});
  std::string odd = library;
  odd[1] = 20;  // page size 23
  dir.write("odd.lib", odd);
  EXPECT_EQ(messages(runLinkWith({"-TD", "odd.lib"})), "Fatal error 2514: 'odd.lib' - file format error\n");
  std::string bucket = library;
  const uint32_t dictionary = static_cast<uint8_t>(library[3]) | static_cast<uint8_t>(library[4]) << 8;
  bucket[dictionary] = 5;  // an entry inside the bucket bytes
  dir.write("bucket.lib", bucket);
  EXPECT_EQ(messages(runLinkWith({"-TD", "bucket.lib"})), "Fatal error 2513: 'bucket.lib' - dictionary format error\n");
}

// An archive member named after its DLL, found for "__imp__f@8": the
// import "f" through the address-table slot.
TEST(OldStyleImports, DllMemberGivesASlotImport) {
  ScratchDirectory dir;
  CoffBuilder member;
  member.section(".text", textSection, "");
  dir.write("x.lib", buildArchive({{"x.dll", member.build(), {"__imp__f@8"}}}));
  CoffBuilder user;
  int text = user.section(".text", textSection, std::string("\xFF\x15\x00\x00\x00\x00\xC3", 7),
                          {{2, 1, coff::i386Relocation::dir32}});
  user.symbol("_start", 0, static_cast<int16_t>(text));
  user.symbol("__imp__f@8", 0, 0);
  dir.write("a.obj", user.build());
  LinkOutcome outcome = runLinkWith({"-q", "-Entry:_start", "a.obj", "x.lib"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const uint32_t descriptor = image.directoryAddress(1);
  EXPECT_EQ(image.textAt(image.u32At(descriptor + 12)), "x.dll");
  const uint32_t slot = image.u32At(0x1002) - static_cast<uint32_t>(image.imageBase());
  EXPECT_EQ(image.textAt(image.u32At(slot) + 2), "f");
}

// Without -E the start address of MODEND is the PE image's entry point.
TEST(OmfRecords, ModuleEndGivesThePeEntryPoint) {
  ScratchDirectory dir;
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE"}) + segdef(byteAligned32, 4, 1, 2, true) +
                         ledata(1, 0, "\x90\x90\x90\xC3", true) + modendStart(1, 3));
  LinkOutcome outcome = runLinkWith({"-q", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(PeImageView(dir.read("out.exe")).entryPoint(), 0x1003u);
}

// -- OMF import libraries ------------------------------------------

TEST(OmfImportLibraries, RecordsAndDictionary) {
  ScratchDirectory dir;
  dir.write("app.def", "EXPORTS\n  f @1\n  g @2\n");
  LinkOutcome made = runLinkWith({"-q", "-defToImportLib:app.dll", "app.def"});
  ASSERT_EQ(made.result, 0) << made.out;
  const std::string library = dir.read("out.lib");
  ASSERT_EQ(library.size() % 512, 0u);
  // The header: page size 16, the dictionary's offset and block count.
  EXPECT_EQ(library.substr(0, 3), std::string("\xF0\x0D\x00", 3));
  const uint32_t dictionary = static_cast<uint8_t>(library[3]) | static_cast<uint8_t>(library[4]) << 8;
  EXPECT_EQ(dictionary, 512u);
  EXPECT_EQ(library[7], 1);
  // Page 1: the module of f.
  EXPECT_EQ(library.substr(16, 6), theadr("f"));
  EXPECT_EQ(library.substr(22, 20), omfRecord(0x88, std::string("\0\xA0\x01\x01\1f\7app.dll\1\0", 16)));
  EXPECT_EQ(library.substr(42, 5), modend());
  EXPECT_EQ(library.substr(48, 6), theadr("g"));
  // Buckets 0 and 1 point at the entries in export order.
  EXPECT_EQ(library.substr(dictionary, 3), std::string("\x13\x15\0", 3));
  EXPECT_EQ(library.substr(dictionary + 38, 8), std::string("\1f\1\0\1g\3\0", 8));
}

// The library written with -L, read back with -I: the program imports what
// the DLL exports, by ordinal, through a dictionary of several blocks.
TEST(OmfImportLibraries, WrittenThenReadGivesTheSameImports) {
  ScratchDirectory dir;
  std::string definitions = "LIBRARY app\nEXPORTS\n";
  CoffBuilder user;
  std::string code;
  std::vector<CoffBuilder::Relocation> relocations;
  for (int i = 1; i <= 50; ++i) {
    definitions += "  function" + std::to_string(i) + " @" + std::to_string(i) + "\n";
    relocations.push_back({static_cast<uint32_t>(code.size() + 2), static_cast<uint32_t>(i), coff::i386Relocation::dir32});
    code += std::string("\xFF\x25\0\0\0\0", 6);
  }
  code += "\xC3";
  int text = user.section(".text", textSection, code, relocations);
  user.symbol("_start", 0, static_cast<int16_t>(text));
  for (int i = 1; i <= 50; ++i) user.symbol("function" + std::to_string(i), 0, 0);
  dir.write("app.def", definitions);
  dir.write("user.obj", user.build());
  ASSERT_EQ(runLinkWith({"-q", "-defToImportLib:app.dll", "-Lapp.lib", "app.def"}).result, 0);
  const std::string library = dir.read("app.lib");
  EXPECT_EQ(library[7], 2);  // 50 entries: two blocks
  LinkOutcome outcome = runLinkWith({"-q", "-Entry:_start", "user.obj", "-Iapp.lib"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const uint32_t descriptor = image.directoryAddress(1);
  EXPECT_EQ(image.textAt(image.u32At(descriptor + 12)), "app.dll");
  EXPECT_EQ(image.u32At(descriptor + 20 + 12), 0u);  // one module
  const uint32_t slots = image.u32At(descriptor + 16);
  for (uint32_t i = 0; i < 50; ++i) EXPECT_EQ(image.u32At(slots + 4 * i), 0x80000000u | (i + 1)) << i;
  EXPECT_EQ(image.u32At(slots + 200), 0u);
}

// -- MZ images --------------------------------------------------------

uint16_t word(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

TEST(MzImages, ThousandBytesOfCode) {
  ScratchDirectory dir;
  dir.write("a.obj", codeModule("a", std::string(1000, '\x90')));
  ASSERT_EQ(runLinkWith({"-q", "-TD", "a.obj"}).result, 0);
  std::string image = dir.read("out.exe");
  ASSERT_EQ(image.size(), 1032u);
  EXPECT_EQ(image.substr(0, 2), "MZ");
  EXPECT_EQ(word(image, 2), 8);      // bytes in the last page
  EXPECT_EQ(word(image, 4), 3);      // pages
  EXPECT_EQ(word(image, 6), 0);      // relocations
  EXPECT_EQ(word(image, 8), 2);      // header paragraphs
  EXPECT_EQ(word(image, 12), 0xFFFF);
  EXPECT_EQ(word(image, 24), 28);
  EXPECT_EQ(image.substr(32), std::string(1000, '\x90'));
}

// Code in paragraph 0, data in paragraph 1: segment references are listed
// for the loader and hold the paragraph; offsets count from their frame.
TEST(MzImages, SegmentReferencesAndStartAddress) {
  ScratchDirectory dir;
  const std::string code("\xB8\x00\x00\xBA\x00\x00\xEA\x00\x00\x00\x00\xC3", 12);
  const std::string fixups = fixupSubrecord(1, 2, 1, 5, 0, 4, 2) +   // mov ax, seg data (Base16)
                             fixupSubrecord(1, 1, 4, 0, 2, 0, 2, 2) +  // mov dx, data:2 (Offset16)
                             fixupSubrecord(1, 3, 7, 5, 0, 0, 1, 11);  // jmp far code:11 (Ptr16)
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE", "DATA_S", "DATA", "STACK"}) +
                         segdef(byteAligned, 12, 1, 2) + segdef(paragraphAligned, 4, 3, 4) +
                         segdef(paragraphAligned | 0x14, 0x100, 5, 5) + ledata(1, 0, code) + fixupp(fixups) +
                         ledata(2, 0, "abcd") + modendStart(1, 3));
  LinkOutcome outcome = runLinkWith({"-q", "-TD", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  std::string image = dir.read("out.exe");
  EXPECT_EQ(word(image, 6), 2);   // relocations
  EXPECT_EQ(word(image, 8), 3);   // 28 + 8 bytes of header: 3 paragraphs
  EXPECT_EQ(word(image, 28), 1);  // Base16 at 1
  EXPECT_EQ(word(image, 30), 0);
  EXPECT_EQ(word(image, 32), 9);  // the Ptr16's segment word
  EXPECT_EQ(word(image, 34), 0);
  const std::string body = image.substr(48);
  EXPECT_EQ(word(body, 1), 1);    // the data's paragraph
  EXPECT_EQ(word(body, 4), 2);    // its offset 2 in its own frame
  EXPECT_EQ(word(body, 7), 11);
  EXPECT_EQ(word(body, 9), 0);
  EXPECT_EQ(body.substr(16, 4), "abcd");
  EXPECT_EQ(word(image, 14), 2);  // SS: the stack's paragraph
  EXPECT_EQ(word(image, 16), 0x100);
  EXPECT_EQ(word(image, 20), 3);  // IP
  EXPECT_EQ(word(image, 22), 0);  // CS
}

TEST(MzImages, SelfRelativeJumpOutOfReach) {
  ScratchDirectory dir;
  // A near call at 0 to a code segment part 40000 bytes ahead.
  dir.write("a.obj", theadr("a") + lnames({"CODE_S", "CODE"}) + segdef(byteAligned, 40003, 1, 2) +
                         ledata(1, 40000, "\xC3") + pubdef(1, {{"far_away", 40000}}) + extdef({"far_away"}) +
                         ledata(1, 0, std::string("\xE8\x00\x00", 3)) +
                         fixupp(fixupSubrecord(0, 1, 1, 5, 0, 6, 1)) + modend());
  LinkOutcome outcome = runLinkWith({"-q", "-TD", "a.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_NE(outcome.out.find("Fatal error 2539: FixUp error. Offset16Self FrameOfTarget TargetSymbol 'far_away'  "
                             "(Offset overflow): module='a', segment='CODE_S', offset=1"),
            std::string::npos)
      << outcome.out;
  EXPECT_FALSE(dir.exists("out.exe"));
}

TEST(MzImages, OffsetBeyondItsFrame) {
  ScratchDirectory dir;
  // Two 0xFF00-byte data segments in separate sections, then the code: an
  // offset into the code counted from the first data segment's paragraph.
  dir.write("a.obj", theadr("a") + lnames({"D1", "DATA", "D2", "CODE_S", "CODE"}) + segdef(byteAligned, 0xFF00, 1, 2) +
                         segdef(byteAligned, 0xFF00, 3, 3) + segdef(byteAligned, 2, 4, 5) +
                         ledata(3, 0, std::string(2, '\0')) + fixupp(fixupSubrecord(1, 1, 0, 0, 1, 0, 3, 0)) + modend());
  LinkOutcome outcome = runLinkWith({"-q", "-TD", "a.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_NE(outcome.out.find("(Fix Up overflow)"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace zrk::link::testing
