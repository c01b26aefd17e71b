// The debugging sections of -d: line numbers read from COFF objects, the
// symbol map ZARMAP and the line tables .kwbdeb, checked byte for byte
// against their layouts.
#include <gtest/gtest.h>

#include <regex>

#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

constexpr uint8_t staticClass = 3, functionClass = 101, fileClass = 103;
constexpr uint16_t functionType = 0x20;

using Aux = std::array<uint8_t, 18>;

std::string le16(uint16_t value) { return le32(value).substr(0, 2); }

std::string messages(const LinkOutcome& outcome) { return std::regex_replace(outcome.out, std::regex(bannerPattern), ""); }

Aux auxWith(std::initializer_list<std::pair<size_t, uint32_t>> fields) {
  Aux aux{};
  for (auto [at, value] : fields) {
    std::string bytes = le32(value);
    std::copy(bytes.begin(), bytes.end(), aux.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return aux;
}

// A ".file" record with its name in as many auxiliary records as it needs.
void addFile(CoffBuilder& object, const std::string& name) {
  std::vector<Aux> aux((name.size() + 17) / 18, Aux{});
  for (size_t i = 0; i < name.size(); ++i) aux[i / 18][i % 18] = static_cast<uint8_t>(name[i]);
  object.symbol(".file", 0, -2, fileClass, aux);
}

struct Line {
  uint32_t offset;  // in the section
  uint16_t relative;  // line minus the base line
};

// A function as the system's compiler writes it: its symbol (type
// "function") with the definition record, ".bf" with the base line, ".lf"
// with the entry count, ".ef"; the first line entry names the function, the
// others follow.
void addFunction(CoffBuilder& object, int section, const std::string& name, uint32_t value, uint32_t size,
                 uint16_t baseLine, const std::vector<Line>& lines, uint8_t storageClass = 2) {
  std::string& entries = object.sections[static_cast<size_t>(section) - 1].lineNumbers;
  uint32_t firstEntry = static_cast<uint32_t>(entries.size() / 6);
  uint32_t index = object.symbol(name, value, static_cast<int16_t>(section), storageClass, {auxWith({{4, size}})});
  object.symbols.back().aux[0] = auxWith({{0, index + 2}, {4, size}});
  object.symbols.back().type = functionType;
  object.symbols.back().lineSection = section;
  object.symbols.back().lineEntry = firstEntry;
  object.symbol(".bf", 0, static_cast<int16_t>(section), functionClass, {auxWith({{4, baseLine}})});
  object.symbol(".lf", static_cast<uint32_t>(lines.size() + 1), static_cast<int16_t>(section), functionClass);
  object.symbol(".ef", size, static_cast<int16_t>(section), functionClass, {Aux{}});
  entries += le32(index) + le16(0);
  for (const Line& line : lines) entries += le32(line.offset) + le16(line.relative);
}

std::string kwbdebOf(const PeImageView& image, size_t length) {
  const PeSection* section = image.section(".kwbdeb ");
  if (!section) return "";
  return image.bytes().substr(section->rawPointer, length);
}

class LineTables : public ::testing::TestWithParam<bool> {};

// Three modules: a.obj with lines from two sources (two functions that
// follow on share a block; a source met again gets no second file entry),
// b.obj without lines, c.obj whose code starts at 0x50 in .text and whose
// first source is the object itself without ranges.
TEST_P(LineTables, ByteForByteAsLaidOut) {
  const bool is64 = GetParam();
  const uint16_t machine = is64 ? coffMachine::amd64 : coffMachine::i386;
  ScratchDirectory dir;

  CoffBuilder a;
  a.machine = machine;
  int text = a.section(".text", textSection, std::string(0x40, '\x90'));
  addFile(a, "a.pro");
  addFunction(a, text, "_f", 0, 0x10, 10, {{4, 1}, {8, 3}});
  addFunction(a, text, "_g", 0x10, 0x10, 20, {{0x14, 2}});
  addFile(a, "inc.h");
  addFunction(a, text, "_h", 0x30, 8, 5, {{0x32, 1}});
  addFile(a, "a.pro");
  addFunction(a, text, "_k", 0x38, 8, 40, {});
  dir.write("a.obj", a.build());

  CoffBuilder b;
  b.machine = machine;
  b.section(".text", textSection, std::string(0x10, '\xC3'));
  b.symbol("_start", 0, 1);
  dir.write("b.obj", b.build());

  CoffBuilder c;
  c.machine = machine;
  text = c.section(".text", textSection, std::string(0x10, '\x90'));
  addFile(c, "c.obj");
  addFile(c, "c.pro");
  addFunction(c, text, "_c", 4, 4, 7, {{6, 0xFFFE}});  // a line before the first: 7 - 2
  dir.write("c.obj", c.build());

  std::vector<std::string> arguments = {"-d", "-Entry:_start", "a.obj", "b.obj", "c.obj"};
  if (is64) arguments.insert(arguments.begin(), "-machine:x64");
  LinkOutcome outcome = runLinkWith(arguments);
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const PeSection* section = image.section(".kwbdeb ");
  ASSERT_NE(section, nullptr);

  std::string moduleA =
      // F, S, file offsets 44 and 128, ranges file by file, segments, fill
      le16(2) + le16(3) + le32(44) + le32(128) + le32(0) + le32(0x1F) + le32(0x38) + le32(0x3F) + le32(0x30) +
      le32(0x37) + le16(1) + le16(1) + le16(1) + le16(0) +
      // a.pro at 44: two ranges, blocks at 80 and 116
      le16(2) + le16(0) + le32(80) + le32(116) + le32(0) + le32(0x1F) + le32(0x38) + le32(0x3F) + "\x05" "a.pro" +
      le16(0) +
      // block at 80: _f and _g, five pairs (odd: two zero bytes)
      le16(1) + le16(5) + le32(0) + le32(4) + le32(8) + le32(0x10) + le32(0x14) + le16(10) + le16(11) + le16(13) +
      le16(20) + le16(22) + le16(0) +
      // block at 116: _k
      le16(1) + le16(1) + le32(0x38) + le16(40) + le16(0) +
      // inc.h at 128: one range, block at 152
      le16(1) + le16(0) + le32(152) + le32(0x30) + le32(0x37) + "\x05" "inc.h" + le16(0) +
      // block at 152: _h, two pairs (even: no fill)
      le16(1) + le16(2) + le32(0x30) + le32(0x32) + le16(5) + le16(6);
  ASSERT_EQ(moduleA.size(), 168u);
  std::string moduleC =
      le16(2) + le16(1) + le32(24) + le32(36) + le32(0x54) + le32(0x57) + le16(1) + le16(0) +
      // c.obj: no ranges, only its name
      le16(0) + le16(0) + "\x05" "c.obj" + le16(0) +
      le16(1) + le16(0) + le32(60) + le32(0x54) + le32(0x57) + "\x05" "c.pro" + le16(0) +
      le16(1) + le16(2) + le32(0x54) + le32(0x56) + le16(7) + le16(5);
  ASSERT_EQ(moduleC.size(), 76u);
  std::string directory = le16(16) + le16(12) + le32(2) + le32(0) + le32(0) +  //
                          le16(0x127) + le16(0) + le32(20) + le32(168) +      //
                          le16(0x127) + le16(0) + le32(188) + le32(76);
  std::string codeView = "NB09" + le32(264) + "(C) 2006 KWB" + moduleA + moduleC + directory;
  std::string entry = le32(0) + le32(0) + le16(0) + le16(0) + le32(2) + le32(304) + le32(0) + le32(section->rawPointer + 28);
  std::string expected = entry + codeView;
  ASSERT_EQ(expected.size(), 332u);
  EXPECT_EQ(kwbdebOf(image, 512), expected + std::string(512 - 332, '\0'));

  EXPECT_EQ(section->characteristics, sectionFlag::readOnlyData);
  EXPECT_EQ(section->virtualSize, expected.size());  // the content, not rounded up
  EXPECT_EQ(section->rawSize, 512u);
  EXPECT_EQ(image.directoryAddress(pe::directory::debug), section->address);
  EXPECT_EQ(image.directorySize(pe::directory::debug), 28u);
  EXPECT_EQ(image.sections().back().name, ".kwbdeb ");
  EXPECT_EQ(image.sections()[0].address, 0x1000u);  // the code offsets count from here
}

INSTANTIATE_TEST_SUITE_P(Machines, LineTables, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "x64" : "x86"; });

TEST(LineNumbers, LinesOfACodeCopyThatIsNotTakenAreDropped) {
  ScratchDirectory dir;
  for (const char* name : {"a.obj", "b.obj"}) {
    CoffBuilder object;
    int f = object.section(".text$f", textSection | comdatFlag, std::string(8, '\xC3'));
    object.symbol(".text$f", 0, static_cast<int16_t>(f), staticClass);
    addFile(object, std::string(name, 1) + ".pro");
    addFunction(object, f, "_start", 0, 8, 3, {{4, 1}});
    dir.write(name, object.build());
  }
  LinkOutcome outcome = runLinkWith({"-d", "-Entry:_start", "a.obj", "b.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  std::string tables = kwbdebOf(image, 512);
  size_t signature = image.section(".kwbdeb ")->rawPointer + 28;
  EXPECT_EQ(image.u32(signature + image.u32(signature + 4) + 4), 1u);  // one subsection
  EXPECT_NE(tables.find("\x05" "a.pro"), std::string::npos);
  EXPECT_EQ(tables.find("b.pro"), std::string::npos);
}

TEST(LineNumbers, ObjectWithoutLinesGivesAnEmptyDirectory) {
  ScratchDirectory dir;
  dir.write("a.obj", startObject());
  LinkOutcome outcome = runLinkWith({"-d", "-Entry:_start", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const PeSection* section = image.section(".kwbdeb ");
  ASSERT_NE(section, nullptr);
  std::string expected = le32(0) + le32(0) + le32(0) + le32(2) + le32(36) + le32(0) + le32(section->rawPointer + 28) +
                         "NB09" + le32(20) + "(C) 2006 KWB" + le16(16) + le16(12) + le32(0) + le32(0) + le32(0);
  EXPECT_EQ(kwbdebOf(image, expected.size()), expected);
}

struct CorruptLines {
  const char* what;
  std::string object;
};

// Objects whose line records are broken in one way each. Every one is a
// format error with -d and links without it (line records are then not read).
std::vector<CorruptLines> corruptLineObjects() {
  std::vector<CorruptLines> cases;
  auto base = [] {
    CoffBuilder object;
    int text = object.section(".text", textSection, std::string(0x20, '\xC3'));
    object.symbol("_start", 0, static_cast<int16_t>(text));
    addFile(object, "a.pro");
    addFunction(object, text, "_f", 0x10, 0x10, 1, {{0x14, 1}});
    return object;
  };
  // Table indexes: _start 0, .file 1 (+1 auxiliary), _f 3 (+1), .bf 5 (+1), .lf 7, .ef 8 (+1);
  // in the builder's list: _start 0, .file 1, _f 2, .bf 3, .lf 4, .ef 5.
  auto withFunctionAux = [&](const char* what, std::initializer_list<std::pair<size_t, uint32_t>> fields) {
    CoffBuilder object = base();
    Aux& aux = object.symbols[2].aux[0];
    for (auto [at, value] : fields) {
      std::string bytes = le32(value);
      std::copy(bytes.begin(), bytes.end(), aux.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (std::any_of(fields.begin(), fields.end(), [](auto field) { return field.first == 8; }))
      object.symbols[2].lineSection = 0;
    cases.push_back({what, object.build()});
  };
  withFunctionAux(".bf index past the table", {{0, 100}});
  withFunctionAux(".bf index at a record that is not .bf", {{0, 7}});
  {
    // The ".file" record's name bytes look like a ".bf" record.
    CoffBuilder object = base();
    std::string fake = std::string(".bf\0\0\0\0\0", 8) + le32(0) + le16(1) + le16(0) + "\x65\x01";
    std::copy(fake.begin(), fake.end(), object.symbols[1].aux[0].begin());
    object.symbols[2].aux[0] = auxWith({{0, 2}, {4, 0x10}});
    cases.push_back({".bf index inside an auxiliary record", object.build()});
  }
  withFunctionAux("line pointer outside the file", {{8, 0x7FFFFFF0}});
  withFunctionAux("code size past the section", {{4, 0x11}});

  CoffBuilder object = base();
  object.symbols[4].value = 0x10000;  // .lf: more entries than the file holds
  cases.push_back({".lf count", object.build()});

  object = base();
  object.symbols[2].value = 0x20;  // _f starts at the section's end
  object.symbols[2].aux[0] = auxWith({{0, 5}, {4, 0}});
  object.symbols[2].lineSection = 1;
  cases.push_back({"function outside its section", object.build()});

  object = base();
  object.sections[0].lineNumbers.replace(6, 4, le32(0x20));  // the second entry's offset
  cases.push_back({"line entry outside the section", object.build()});

  object = base();
  object.symbols[3].aux.clear();  // .bf without its auxiliary record
  cases.push_back({".bf without auxiliary record", object.build()});

  object = base();
  object.symbols[2].section = 9;
  object.symbols[2].storageClass = staticClass;
  cases.push_back({"static function in a section that does not exist", object.build()});

  object = base();
  addFunction(object, 1, "_g", 0, 0x10, 1, {{4, 1}});
  object.symbols[6].aux[0] = auxWith({{0, 5}, {4, 0x10}});  // _g names _f's .bf
  cases.push_back({"two functions share one .bf", object.build()});

  // A ".file" record, last in the table, that claims an auxiliary record.
  CoffBuilder last;
  last.section(".text", textSection, "\xC3");
  last.symbol("_start", 0, 1);
  last.symbol(".file", 0, -2, fileClass);
  std::string bytes = last.build();
  bytes[bytes.size() - 4 - 18 + 17] = 1;
  cases.push_back({".file auxiliary record past the table", bytes});

  // Two functions whose entries overlap, together more than the object holds.
  object = base();
  object.sections[0].lineNumbers.clear();
  std::vector<Line> many(1000, Line{0x14, 1});
  addFunction(object, 1, "_m", 0, 0x10, 1, many);
  addFunction(object, 1, "_n", 0x10, 0x10, 1, {});
  // _n claims _m's 1001 entries too.
  object.symbols[object.symbols.size() - 2].value = 1001;  // _n's .lf
  object.symbols[object.symbols.size() - 4].lineEntry = 0;
  cases.push_back({"overlapping line entries", object.build()});
  return cases;
}

TEST(LineNumbers, CorruptRecordsAre2514WithDebugAndIgnoredWithout) {
  ScratchDirectory dir;
  for (const CorruptLines& c : corruptLineObjects()) {
    dir.write("in.obj", c.object);
    LinkOutcome debug = runLinkWith({"-d", "-Entry:_start", "in.obj"});
    EXPECT_EQ(debug.result, 1) << c.what;
    EXPECT_EQ(messages(debug), "Fatal error 2514: 'in.obj' - file format error\n") << c.what;
    LinkOutcome plain = runLinkWith({"-Entry:_start", "in.obj"});
    EXPECT_EQ(plain.result, 0) << c.what << ": " << plain.out;
  }
}

TEST(SymbolMap, PublicSymbolsWithTheirAddressesDollarNamesLeftOut) {
  ScratchDirectory dir;
  CoffBuilder object;
  int text = object.section(".text", textSection, "\xC3\x90\x90\x90");
  int data = object.section(".data", dataSection, std::string(4, '\0'));
  object.symbol("_start", 0, static_cast<int16_t>(text));
  object.symbol("$xyz", 1, static_cast<int16_t>(text));
  object.symbol("", 2, static_cast<int16_t>(text));
  object.symbol("_referenced", 0, 0);  // undefined: not public
  object.symbol("_d", 0, static_cast<int16_t>(data));
  object.symbol("_local", 3, static_cast<int16_t>(text), staticClass);
  dir.write("a.obj", object.build());
  dir.write("b.obj", [] {
    CoffBuilder b;
    b.section(".data", dataSection, "REFD");
    b.symbol("_referenced", 0, 1);
    return b.build();
  }());
  LinkOutcome outcome = runLinkWith({"-d", "-Entry:_start", "a.obj", "b.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const PeSection* map = image.section("ZARMAP");
  ASSERT_NE(map, nullptr);
  uint32_t dataAddress = image.section(".data")->address;
  std::string expected = le32(4) + le32(7 + 1 + 12 + 3) + le32(16) + le32(16 + 32) +  //
                         le32(0x1000) + le32(0) +                                   // _start
                         le32(0x1002) + le32(7) +                                   // the empty name
                         le32(dataAddress + 4) + le32(8) +                          // _referenced, from b.obj
                         le32(dataAddress) + le32(20) +                             // _d
                         std::string("_start\0\0_referenced\0_d\0", 23);
  EXPECT_EQ(image.bytes().substr(map->rawPointer, 512), expected + std::string(512 - expected.size(), '\0'));
  EXPECT_EQ(map->characteristics, sectionFlag::readOnlyData);
  EXPECT_EQ(map->rawSize, 512u);
  EXPECT_EQ(map->virtualSize, expected.size());

  std::vector<std::string> order;
  for (const PeSection& section : image.sections()) order.push_back(section.name);
  EXPECT_EQ(order, (std::vector<std::string>{".text", ".data", "ZARMAP", ".reloc", ".kwbdeb "}));
  EXPECT_EQ(image.fileCharacteristics() & pe::fileFlag::lineNumbersStripped, 0);
}

TEST(SymbolMap, WithoutDebugNeitherSectionAndLineNumbersStripped) {
  ScratchDirectory dir;
  dir.write("a.obj", startObject());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  EXPECT_EQ(image.section("ZARMAP"), nullptr);
  EXPECT_EQ(image.section(".kwbdeb "), nullptr);
  EXPECT_EQ(image.directoryAddress(pe::directory::debug), 0u);
  EXPECT_EQ(image.directorySize(pe::directory::debug), 0u);
  EXPECT_EQ(image.fileCharacteristics() & pe::fileFlag::lineNumbersStripped, pe::fileFlag::lineNumbersStripped);
}

}  // namespace
}  // namespace zrk::link::testing
