// Compiled resource files (.res, both formats) read into the image's
// resource section: the order of types and resources, ids given twice,
// names, the messages for bad files, and the section byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "linker/byteView.h"
#include "linker/resourceSection.h"
#include "linker/resourceTree.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"
#include "linker/tests/resBuilder.h"

namespace zrk::link::testing {
namespace {

// One resource as the image's directory gives it.
struct ImageResource {
  std::u16string type, name;  // a number as "#<n>"
  uint16_t language;
  uint32_t address;
  std::string data;
  bool operator==(const ImageResource&) const = default;
};

void PrintTo(const ImageResource& r, std::ostream* os) {
  auto text = [](const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
    return out;
  };
  *os << text(r.type) << "/" << text(r.name) << "/" << r.language << " '" << r.data << "'";
}

// The resource directory walked as the loader walks it: the root's types,
// each type's resources, each resource's language block.
std::vector<ImageResource> resourcesOf(const PeImageView& image) {
  std::vector<ImageResource> found;
  const uint32_t root = image.directoryAddress(pe::directory::resources);
  if (root == 0) return found;
  auto entries = [&](uint32_t directory) {
    std::vector<std::pair<std::u16string, uint32_t>> list;
    const uint32_t count = uint32_t{image.u16At(directory + 12)} + image.u16At(directory + 14);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t id = image.u32At(directory + 16 + 8 * i), target = image.u32At(directory + 20 + 8 * i);
      std::u16string text;
      if (id & 0x80000000) {
        const uint32_t at = root + (id & 0x7FFFFFFF);
        for (uint16_t c = 0; c < image.u16At(at); ++c) text += static_cast<char16_t>(image.u16At(at + 2 + 2 * c));
      } else {
        for (char c : "#" + std::to_string(id)) text += static_cast<char16_t>(c);
      }
      list.emplace_back(text, target);
    }
    return list;
  };
  for (const auto& [type, typeDirectory] : entries(root)) {
    EXPECT_TRUE(typeDirectory & 0x80000000);
    for (const auto& [name, languages] : entries(root + (typeDirectory & 0x7FFFFFFF))) {
      const uint32_t block = root + (languages & 0x7FFFFFFF);
      EXPECT_EQ(image.u16At(block + 12) + image.u16At(block + 14), 1);
      const uint32_t dataEntry = root + image.u32At(block + 20);
      const uint32_t address = image.u32At(dataEntry);
      found.push_back({type, name, image.u16At(block + 16), address, image.bytesAt(address, image.u32At(dataEntry + 4))});
    }
  }
  return found;
}

class ResourceLink : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("a.obj", startObject()); }
  LinkOutcome link(std::vector<std::string> files) {
    std::vector<std::string> arguments{"-q", "-Entry:_start", "a.obj"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return runLinkWith(arguments);
  }
  std::vector<ImageResource> linkedResources(std::vector<std::string> files) {
    LinkOutcome linked = link(std::move(files));
    EXPECT_EQ(linked.result, 0) << linked.out;
    return resourcesOf(PeImageView(dir.read("out.exe")));
  }
  ScratchDirectory dir;
};

// The empty 32-bit entry makes a file 32-bit; anything else, a leading
// 0xFF or a name, 16-bit.
TEST_F(ResourceLink, BothFormatsByTheFirstBytes) {
  dir.write("wide.res", wideFileStart() + wideEntry(u"TEXT", u"WIDE", "w32", 0x409) + wideEntry(10, 5, "five"));
  dir.write("narrow.res", narrowEntry(10, u"NARROW", "n16") + narrowEntry(u"TEXT", 2, "two"));
  dir.write("named.res", narrowEntry(u"MORE", 1, "m"));
  std::vector<ImageResource> expected = {
      {u"MORE", u"#1", 0, 0, "m"},      {u"TEXT", u"WIDE", 0x409, 0, "w32"}, {u"TEXT", u"#2", 0, 0, "two"},
      {u"#10", u"NARROW", 0, 0, "n16"}, {u"#10", u"#5", 0, 0, "five"},
  };
  std::vector<ImageResource> found = linkedResources({"wide.res", "narrow.res", "named.res"});
  for (ImageResource& r : found) {
    EXPECT_EQ(r.address % 4, 0u) << r.data;  // dialogs and version blocks need it
    r.address = 0;
  }
  EXPECT_EQ(found, expected);
}

TEST_F(ResourceLink, TypesAndResourcesInDirectoryOrder) {
  dir.write("order.res", wideFileStart() + wideEntry(u"ZED", 1, "z") + wideEntry(3, 9, "c9") + wideEntry(u"ABC", 1, "a") +
                             wideEntry(3, u"B", "cB") + wideEntry(3, 2, "c2") + wideEntry(3, u"AB", "cAB"));
  std::vector<std::u16string> order;
  for (const ImageResource& r : linkedResources({"order.res"})) order.push_back(r.type + u":" + r.name);
  EXPECT_EQ(order, (std::vector<std::u16string>{u"ABC:#1", u"ZED:#1", u"#3:AB", u"#3:B", u"#3:#2", u"#3:#9"}));
}

// A number given twice is reported and kept twice; so is a name in the
// same language, not a name in another.
TEST_F(ResourceLink, IdsGivenTwice) {
  dir.write("dup.res", wideFileStart() + wideEntry(6, 7, "first") + wideEntry(6, 7, "second", 0x407) +
                           wideEntry(6, u"N", "n", 1) + wideEntry(6, u"N", "n2", 2) + wideEntry(6, u"N", "n3", 2));
  LinkOutcome linked = link({"dup.res"});
  ASSERT_EQ(linked.result, 0);
  EXPECT_EQ(linked.out,
            "Warning 2533: 'dup.res' - resource id '7' not unique.\n"
            "Warning 2533: 'dup.res' - resource id 'N' not unique.\n");
  std::vector<ImageResource> found = resourcesOf(PeImageView(dir.read("out.exe")));
  std::vector<std::string> data;
  for (const ImageResource& r : found) data.push_back(r.data);
  EXPECT_EQ(data, (std::vector<std::string>{"n", "n2", "n3", "first", "second"}));
}

// Names keep every UTF-16 unit: two names that differ only above the low
// byte stay two, in code-unit order.
TEST_F(ResourceLink, NamesKeepTheirUtf16Characters) {
  dir.write("wide.res", wideFileStart() + wideEntry(u"T", u"\u0241x", "2") + wideEntry(u"T", u"\u0141x", "1"));
  LinkOutcome linked = link({"wide.res"});
  ASSERT_EQ(linked.result, 0);
  EXPECT_EQ(linked.out, "");
  std::vector<ImageResource> found = resourcesOf(PeImageView(dir.read("out.exe")));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, u"\u0141x");
  EXPECT_EQ(found[1].name, u"\u0241x");
}

TEST_F(ResourceLink, BadFilesEndTheRun) {
  const std::string longest(99, 'L'), tooLong(100, 'L');
  std::u16string wideLongest(longest.begin(), longest.end()), wideTooLong(tooLong.begin(), tooLong.end());
  struct Case {
    std::string file;
    std::string message;  // empty: the link succeeds
  } cases[] = {
      {wideFileStart() + wideEntry(1, wideLongest.c_str(), "x"), ""},
      {narrowEntry(1, wideLongest.c_str(), "x"), ""},
      {wideFileStart() + wideEntry(1, wideTooLong.c_str(), "x"),
       "Fatal error 2538: 'bad.res' - resources error:  Too long resource identifier or type name.\n"},
      {narrowEntry(wideTooLong.c_str(), 1, "x"),
       "Fatal error 2538: 'bad.res' - resources error:  Too long resource identifier or type name.\n"},
      {wideFileStart() + wideEntry(1, 1, ""), "Fatal error 2538: 'bad.res' - resources error: Dummy resource.\n"},
      {narrowEntry(1, 1, ""), "Fatal error 2538: 'bad.res' - resources error: Dummy resource.\n"},
      // A header cut short by the end of the file ends the reading.
      {wideFileStart() + wideEntry(1, 1, "x") + wideEntry(1, 2, "y").substr(0, 20), ""},
      {narrowEntry(1, 1, "x") + narrowEntry(1, u"CUT", "y").substr(0, 5), ""},
      // Data cut short is a read error.
      {wideFileStart() + wideEntry(1, 1, "data").substr(0, 34), "Fatal error 2507: 'bad.res' - IO error\n"},
      {narrowEntry(1, 1, "data").substr(0, 12), "Fatal error 2507: 'bad.res' - IO error\n"},
  };
  for (const Case& c : cases) {
    dir.write("bad.res", c.file);
    std::filesystem::remove(dir.path() / "out.exe");
    LinkOutcome linked = link({"bad.res"});
    EXPECT_EQ(linked.out, c.message);
    EXPECT_EQ(linked.result, c.message.empty() ? 0 : 1) << c.message;
    EXPECT_EQ(dir.exists("out.exe"), c.message.empty()) << c.message;
    if (c.message.empty()) {
      EXPECT_EQ(resourcesOf(PeImageView(dir.read("out.exe"))).size(), 1u);
    }
  }
}

// A directory counts its named and its numbered entries in 16 bits each:
// a type of 65535 numbered resources fits, one more is refused.
TEST_F(ResourceLink, DirectoryCountsFitTheirFields) {
  for (uint32_t count : {0xFFFFu, 0x10000u}) {
    std::string file;
    for (uint32_t id = 0; id < count; ++id) file += narrowEntry(1, static_cast<uint16_t>(id), "x");
    dir.write("many.res", file);
    LinkOutcome linked = link({"many.res"});
    if (count == 0xFFFF) {
      EXPECT_EQ(linked.result, 0) << linked.out;
      const PeImageView image(dir.read("out.exe"));
      const uint32_t typeDirectory = image.directoryAddress(pe::directory::resources) + 16 + 8;
      EXPECT_EQ(image.u16At(typeDirectory + 14), 0xFFFF);
    } else {
      EXPECT_EQ(linked.result, 1);
      EXPECT_EQ(linked.out, "Fatal error 2538: 'many.res' - resources error: Too many entries in a resource directory.\n");
    }
  }
}

// The section stands between the linker's other sections, read-only and
// shared; its directory size is raised to a multiple of 4096.
TEST_F(ResourceLink, SectionAndDirectory) {
  dir.write("one.res", wideFileStart() + wideEntry(16, 1, std::string(5000, 'v')));
  ASSERT_EQ(link({"-d", "one.res"}).result, 0);
  PeImageView image(dir.read("out.exe"));
  const PeSection* rsrc = image.section(".rsrc");
  ASSERT_NE(rsrc, nullptr);
  EXPECT_EQ(rsrc->characteristics, 0x50000040u);
  EXPECT_EQ(image.directoryAddress(pe::directory::resources), rsrc->address);
  EXPECT_EQ(image.directorySize(pe::directory::resources), 8192u);
  std::vector<std::string> names;
  for (const PeSection& s : image.sections()) names.push_back(s.name);
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"ZARMAP", ".rsrc", ".reloc", ".kwbdeb "}));

  ASSERT_EQ(link({}).result, 0);
  EXPECT_EQ(PeImageView(dir.read("out.exe")).section(".rsrc"), nullptr);
  EXPECT_EQ(PeImageView(dir.read("out.exe")).directoryAddress(pe::directory::resources), 0u);
}

// Two types, two resources: directories at 0, 16 + 8T and 16 + 24T + 8R,
// names at 16 + 24T + 48R, the data behind them, each at a multiple of 4.
TEST(ResourceSection, ByteForByte) {
  ResourceTree tree;
  const std::string xyz = "xyz", digits = "12345";
  auto span = [](const std::string& s) { return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
  EXPECT_TRUE(tree.add({false, 6, {}}, {false, 7, {}}, {0, 0, span(digits)}));
  EXPECT_TRUE(tree.add({true, 0, u"AB"}, {true, 0, u"N"}, {0x409, 0, span(xyz)}));
  const uint32_t address = 0x5000;
  ByteBuffer expected;
  auto directory = [&](uint16_t named, uint16_t numbered) {
    for (int i = 0; i < 3; ++i) expected.put32(0);
    expected.put16(named);
    expected.put16(numbered);
  };
  directory(1, 1);  // root
  expected.put32(0x80000000 | 160), expected.put32(0x80000000 | 32);  // "AB" -> its directory
  expected.put32(6), expected.put32(0x80000000 | 56);
  directory(1, 0);  // "AB" at 32
  expected.put32(0x80000000 | 168), expected.put32(0x80000000 | 80);  // "N" -> its language block
  directory(0, 1);  // 6 at 56
  expected.put32(7), expected.put32(0x80000000 | 120);
  directory(0, 1);  // at 80
  expected.put32(0x409), expected.put32(104);
  expected.put32(address + 172), expected.put32(3), expected.put32(0), expected.put32(0);
  directory(0, 1);  // at 120
  expected.put32(0), expected.put32(144);
  expected.put32(address + 176), expected.put32(5), expected.put32(0), expected.put32(0);
  expected.put16(2), expected.put16(u'A'), expected.put16(u'B'), expected.put16(0);  // at 160
  expected.put16(1), expected.put16(u'N');                                             // at 168
  expected.putText(std::string_view("xyz\0", 4));  // at 172
  expected.putText(std::string_view("12345\0\0\0", 8));
  EXPECT_EQ(bytesOf(buildResourceSection(tree, address)), bytesOf(expected));
  EXPECT_EQ(tree.dataSize(), 12u);
}

}  // namespace
}  // namespace zrk::link::testing
