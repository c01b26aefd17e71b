// The outside tools as oracles: MinGW-w64's windres reads back the .res
// files written here and compiles the same resources to the same bytes;
// its COFF output linked by MinGW's ld gives DLLs whose resources wrestool
// lists and the reader reads; the reader reads windres's .res files. Each
// test skips, naming the package, when its tool is missing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/tests/peerTools.h"
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"

namespace ZrkResource::testing {
namespace {

using zrk::testing::findProgram;
using zrk::testing::runCommand;

#define NEED_TOOL(variable, program, package)                                                  \
  auto variable = findProgram(program);                                                        \
  if (!variable) GTEST_SKIP() << program " not found: install " package " (scripts/setup)"

// The lines of text, trimmed.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos) lines.push_back(line.substr(start));
  }
  return lines;
}

// True when every expected line appears in order among the lines.
::testing::AssertionResult containsInOrder(const std::string& text, const std::vector<std::string>& expected) {
  std::vector<std::string> lines = linesOf(text);
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return ::testing::AssertionFailure() << "missing (in order): " << line << "\n" << text;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

const HEAD_VERSIONINFO versionHead{0x00010002, 0x00030004, 0x00050006, 0x00070008, 1, 0x40004, 2, 0};

ListCell* versionBlocks() {
  ListBuilder pairs;
  for (auto [key, value] : {std::pair{u"CompanyName", u"Zarnik"}, {u"FileVersion", u"1.2"}}) {
    auto* pair = newRecord<versioninfo_pair>();
    *pair = {newString(key), newString(value)};
    pairs.appendPointer(pair);
  }
  auto* block = newRecord<versioninfo_block>();
  *block = {0x0409, 0x04B0, pairs.list()};
  return pointerList({block});
}

// The session every windres test writes.
class WindresOracle : public SessionTest {
 protected:
  void writeResources() {
    ListCell* file = pointerList({txtItem(100, u"&Open"), plainItem(menuItemKind::separator),
                                  txtItem(101, u"E&xit", emptyList, 0, menuState::checked)});
    gen_menu(dynMenu(pointerList({txtItem(0, u"&File", file), txtItem(102, u"|&Help", emptyList, 1,
                                                                        menuState::rightJustified)})),
             1, nullptr);
    auto* font = newRecord<windef_dlgFont>();
    *font = {windefKind::dlgFont, wdef(6, {10, 20, 210, 120}, u"About"), newString(u"MS Shell Dlg"), 8,
             intList({wsf::TitleBar, wsf::Close})};
    auto* custom = newRecord<windef_customctl>();
    *custom = {windefKind::customctl, wdef(20, {1, 2, 4, 6}, u"x"), newString(u"GRID"), 5, emptyList};
    gen_dialog(pointerList({font, control(8, 1, intList({wsf::Default, wsf::TabStop}), u"OK", {10, 10, 60, 24}),
                            control(13, 2, intList({wsf::AutoHScroll, wsf::TabStop}), u"", {10, 30, 100, 42}), custom}),
               100, nullptr);
    gen_strings(stringList({u"one", u"two", u"seventeen"}), intList({1, 2, 17}));
    gen_accel(5, intList({3, 4}), intList({312, 0x10041}), intList({7, 8}));
    gen_versioninfo(&versionHead, versionBlocks());
  }

  std::string host(const std::string& file) const { return "'" + path(file) + "'"; }
};

TEST_F(WindresOracle, ReadsBackWhatIsWritten) {
  NEED_TOOL(windres, "x86_64-w64-mingw32-windres", "binutils-mingw-w64");
  writeResources();
  gen_manifestInfo("<assembly/>");
  written();
  auto rc = runCommand(*windres + " -J res -O rc -i " + host("out.res"));
  ASSERT_EQ(rc.exitCode, 0) << rc.out;
  // The flag 0x0400 of a top-level command has no word in windres's MENU
  // syntax: it shows the menu in its MENUEX form, flags as numbers (0x0B
  // disabled and checked; 0x4420 right-justified, top level, bar break).
  EXPECT_TRUE(containsInOrder(rc.out, {
      "1 MENUEX MOVEABLE PURE DISCARDABLE",
      "POPUP \"&File\"",
      "MENUITEM \"&Open\", 100",
      "MENUITEM \"\"",
      "MENUITEM \"E&xit\", 101, 11",
      "END",
      "MENUITEM \"&Help\", 102, 17440",
      "100 DIALOG MOVEABLE PURE DISCARDABLE 10, 20, 200, 100",
      "STYLE 0x90c800c0",
      "CAPTION \"About\"",
      "FONT 8, \"MS Shell Dlg\"",
      "DEFPUSHBUTTON \"OK\", 1, 10, 10, 50, 14, 0x54010001",
      "EDITTEXT 2, 10, 30, 90, 12, 0x54810080",
      "CONTROL \"x\", 5, \"GRID\", 0x54000000, 1, 2, 3, 4",
      "1, \"one\"",
      "2, \"two\"",
      "17, \"seventeen\"",
      "45, 7, VIRTKEY, SHIFT, CONTROL",
      "65, 8, VIRTKEY, ALT",
      "FILEVERSION 1, 2, 3, 4",
      "PRODUCTVERSION 5, 6, 7, 8",
      "VALUE \"CompanyName\", \"Zarnik\"",
      "VALUE \"FileVersion\", \"1.2\"",
      "VALUE \"Translation\", 0x409, 1200",
  }));
}

// The same resources as an .rc script.
const char* const sameResources = R"(100 DIALOG 10, 20, 200, 100
STYLE 0x90C800C0
CAPTION "About"
FONT 8, "MS Shell Dlg"
BEGIN
  DEFPUSHBUTTON "OK", 1, 10, 10, 50, 14, 0x54010001
  EDITTEXT 2, 10, 30, 90, 12, 0x54810080
  CONTROL "x", 5, "GRID", 0x54000000, 1, 2, 3, 4
END
STRINGTABLE
BEGIN
  1 "one"
  2 "two"
  17 "seventeen"
END
5 ACCELERATORS
BEGIN
  45, 7, VIRTKEY, SHIFT, CONTROL
  65, 8, VIRTKEY, ALT
END
1 VERSIONINFO
FILEVERSION 1, 2, 3, 4
PRODUCTVERSION 5, 6, 7, 8
FILEFLAGSMASK 0x3f
FILEFLAGS 0x1
FILEOS 0x40004
FILETYPE 0x2
FILESUBTYPE 0x0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904b0"
    BEGIN
      VALUE "CompanyName", "Zarnik"
      VALUE "FileVersion", "1.2"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
)";

TEST_F(WindresOracle, CompilesTheSameResourcesToTheSameBytes) {
  NEED_TOOL(windres, "x86_64-w64-mingw32-windres", "binutils-mingw-w64");
  writeResources();
  auto ours = written();
  std::ofstream(path("same.rc")) << sameResources;
  auto rc = runCommand(*windres + " --preprocessor=cat -i " + host("same.rc") + " -O res -o " + host("same.res"), true);
  ASSERT_EQ(rc.exitCode, 0) << rc.out;
  auto theirs = entriesOf(readBytes(path("same.res")));
  // Every entry but the menu, which windres's MENU syntax cannot give (the
  // top-level command flag), has its counterpart with the same data; a
  // dialog of ours counts the padding after its last control, windres's
  // does not.
  const std::pair<uint16_t, uint16_t> compared[] = {{5, 100}, {6, 1}, {6, 2}, {9, 5}, {16, 1}};
  for (auto [type, id] : compared) {
    auto find = [&](const std::vector<ResEntry>& entries) -> const ResEntry* {
      for (const ResEntry& e : entries)
        if (e.header.type.ordinal == type && e.header.name.ordinal == id) return &e;
      return nullptr;
    };
    const ResEntry* mine = find(ours);
    const ResEntry* windresEntry = find(theirs);
    ASSERT_TRUE(mine && windresEntry) << type << "/" << id;
    Bytes expected = windresEntry->data;
    if (type == 5) expected.resize((expected.size() + 3) / 4 * 4, 0);
    EXPECT_EQ(mine->data, expected) << type << "/" << id;
  }
}

// windres rebuilds menus and dialogs from what it parsed (a menu with the
// top-level flag in its extended form, a dialog without the padding after
// its last control): their sizes are not compared.
std::string entryKey(const std::string& type, const std::string& name, const std::string& size) {
  return type + "/" + name + "/" + (type == "4" || type == "5" ? "-" : size);
}

// The entries of wrestool's listing: type, name (unquoted) and size.
std::vector<std::string> wrestoolEntries(const std::string& listing) {
  std::vector<std::string> entries;
  for (const std::string& line : linesOf(listing)) {
    auto field = [&](const std::string& key) {
      size_t at = line.find(key);
      if (at == std::string::npos) return std::string();
      at += key.size();
      return line.substr(at, line.find_first_of(" ]", at) - at);
    };
    std::string name = field("--name=");
    if (name.size() >= 2 && name.front() == '\'') name = name.substr(1, name.size() - 2);
    entries.push_back(entryKey(field("--type="), name, field("size=")));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string typeOrName(const ZRK_JUI::NameOrOrdinal& n) {
  return n.isOrdinal ? std::to_string(n.ordinal) : std::string(n.text.begin(), n.text.end());
}

TEST_F(WindresOracle, LinkedDllListsTheEntriesWritten) {
  NEED_TOOL(windres, "x86_64-w64-mingw32-windres", "binutils-mingw-w64");
  NEED_TOOL(ld, "x86_64-w64-mingw32-ld", "binutils-mingw-w64");
  NEED_TOOL(wrestool, "wrestool", "icoutils");
  writeResources();
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
  std::u16string icon = name("a.ico");
  edicon_SetIconToFile(icon.c_str(), image, 16, palette, 32, 32);
  gen_icon(icon.c_str(), 1, u"MAIN");
  gen_manifestInfo("<assembly/>");
  auto ours = written();
  auto coff = runCommand(*windres + " -J res -O coff -i " + host("out.res") + " -o " + host("out.o"), true);
  ASSERT_EQ(coff.exitCode, 0) << coff.out;
  auto link = runCommand(*ld + " --dll -e 0 -o " + host("out.dll") + " " + host("out.o"), true);
  ASSERT_EQ(link.exitCode, 0) << link.out;
  auto listing = runCommand(*wrestool + " -l " + host("out.dll"), true);
  ASSERT_EQ(listing.exitCode, 0) << listing.out;
  std::vector<std::string> expected;
  for (const ResEntry& e : ours)
    expected.push_back(entryKey(typeOrName(e.header.type), typeOrName(e.header.name),
                                std::to_string(e.header.dataSize)));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(wrestoolEntries(listing.out), expected) << listing.out;
}

// windres's own .res files and the DLLs MinGW links from them, read by the
// reader: the images made here, a dialog named by text, a menu, strings and
// a version.
class ReaderOracle : public ResFileTest {
 protected:
  void SetUp() override {
    uint8_t* palette = nullptr;
    uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
    edicon_SetNumColor(image, 1, 2, 3, 32, 32, 0, 12);
    edicon_SetIconToFile(name("a.ico").c_str(), image, 16, palette, 32, 32);
    uint8_t* twoColours = nullptr;
    uint8_t* arrow = edicon_NewImage(2, 1, 32, 32, &twoColours);
    edicon_SetCursorToFile(name("a.cur").c_str(), arrow, 2, twoColours, 32, 32, 5, 4);
    uint8_t* colours = nullptr;
    uint8_t* picture = edicon_NewImage(16, 29, 9, 5, &colours);
    edicon_SetBitMapToFile(name("a.bmp").c_str(), picture, 16, colours, 9, 5);
    std::ofstream(path("a.rc")) << "1 ICON \"" << path("a.ico") << "\"\n2 CURSOR \"" << path("a.cur") << "\"\n3 BITMAP \""
                                << path("a.bmp") << "\"\n" << readerScript;
  }

  // Compiles a.rc with the windres of the prefix to the .res or, with ld,
  // to a DLL; the file name, or empty when a tool is missing.
  std::string build(const std::string& prefix, bool dll, const char* extra = "") {
    std::ofstream(path("a.rc"), std::ios::app) << extra;
    auto windres = findProgram(prefix + "-windres");
    auto ld = findProgram(prefix + "-ld");
    if (!windres || !ld) return {};
    std::string res = path(prefix + ".res"), object = path(prefix + ".o"), library = path(prefix + ".dll");
    auto rc = runCommand(*windres + " --preprocessor=cat -i '" + path("a.rc") + "' -O res -o '" + res + "'", true);
    EXPECT_EQ(rc.exitCode, 0) << rc.out;
    if (!dll) return res;
    rc = runCommand(*windres + " -J res -O coff -i '" + res + "' -o '" + object + "'", true);
    EXPECT_EQ(rc.exitCode, 0) << rc.out;
    rc = runCommand(*ld + " --dll -e 0 -o '" + library + "' '" + object + "'", true);
    EXPECT_EQ(rc.exitCode, 0) << rc.out;
    return library;
  }

  // Every resource of a.rc read back from file.
  void readAll(const std::string& file, const std::vector<intptr_t>& codes, const std::vector<std::u16string>& names) {
    ListCell* codeList = nullptr;
    ListCell* nameList = nullptr;
    int status = -1;
    res_get_types(textName(file).c_str(), &codeList, &nameList, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(integersOf(codeList), codes);
    EXPECT_EQ(stringsOf(nameList), names);

    uint32_t size = 0;
    uint8_t* ico = res_get_icon(&size, 1);
    Bytes icoFile = readBytes(path("a.ico"));
    icoFile[10] = 0;  // the reader's entry has planes 0
    ASSERT_EQ(size, icoFile.size());
    EXPECT_EQ(Bytes(ico, ico + size), icoFile);
    uint8_t* cur = res_get_cursor(&size, 1);
    Bytes curFile = readBytes(path("a.cur"));
    curFile[8] = 0;  // and colour count 0
    ASSERT_EQ(size, curFile.size());
    EXPECT_EQ(Bytes(cur, cur + size), curFile);
    uint8_t* bmp = res_get_bitmap(&size, 3);
    Bytes bmpFile = readBytes(path("a.bmp"));
    ASSERT_EQ(size, bmpFile.size());
    EXPECT_EQ(Bytes(bmp, bmp + size), bmpFile);

    ListCell* dialog = res_get_dialog(1);
    ASSERT_EQ(listLength(dialog), 3u);
    auto* about = static_cast<const windef_dlgFont*>(dialog->head);
    EXPECT_EQ(about->kind, windefKind::dlgFont);
    EXPECT_EQ(std::u16string(about->wdef->title), u"About");
    auto* ok = static_cast<const windef_ctl*>(dialog->tail->head);
    EXPECT_EQ(ok->wdef->windowType, windowType::pushButton);
    EXPECT_EQ(ok->controlId, 1);
    EXPECT_EQ(ok->wdef->rect->right, 60);

    menu_struct* menu = res_get_menu(1);
    ASSERT_EQ(menu->kind, menuKind::dynMenu);
    auto* file0 = static_cast<const menu_txt*>(menu->items->head);
    EXPECT_EQ(std::u16string(file0->text), u"&File");
    EXPECT_EQ(listLength(file0->submenu), 2u);
    auto* help = static_cast<const menu_txt*>(menu->items->tail->head);
    EXPECT_EQ(help->state, menuState::rightJustified);

    ListCell* strings = nullptr;
    ListCell* ids = nullptr;
    res_get_str(2, &strings, &ids);
    EXPECT_EQ(stringsOf(strings), (std::vector<std::u16string>{u"twenty", u"seventeen"}));
    EXPECT_EQ(integersOf(ids), (std::vector<intptr_t>{20, 17}));

    HEAD_VERSIONINFO head{};
    ListCell* blocks = nullptr;
    res_get_versioninfo(1, &head, &blocks);
    EXPECT_EQ(head.fileVersionMS, 0x00010002u);
    EXPECT_EQ(head.productVersionLS, 0x00070008u);
    ASSERT_EQ(listLength(blocks), 1u);
    auto* block = static_cast<const versioninfo_block*>(blocks->head);
    EXPECT_EQ(block->codePage, 0x04B0u);
    auto* company = static_cast<const versioninfo_pair*>(block->pairs->head);
    EXPECT_EQ(std::u16string(company->value), u"Zarnik");
  }

  static constexpr const char* readerScript = R"(ABOUT DIALOG 10, 20, 200, 100
STYLE 0x90C800C0
CAPTION "About"
FONT 8, "MS Shell Dlg"
BEGIN
  DEFPUSHBUTTON "OK", 1, 10, 10, 50, 14
  EDITTEXT 2, 10, 30, 90, 12
END
1 MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open", 100
    MENUITEM SEPARATOR
  END
  MENUITEM "&Help", 102, HELP
END
STRINGTABLE
BEGIN
  17 "seventeen"
  20 "twenty"
END
1 VERSIONINFO
FILEVERSION 1, 2, 3, 4
PRODUCTVERSION 5, 6, 7, 8
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "CompanyName", "Zarnik"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
)";

  // A version whose variable file information comes first (windres itself
  // cannot turn it into an object: it misjudges the length).
  static constexpr const char* translationFirst = R"(2 VERSIONINFO
BEGIN
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x407, 1252
  END
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040704E4"
    BEGIN
      VALUE "ProductName", "Z"
    END
  END
END
)";
};

TEST_F(ReaderOracle, ReadsWindresResFiles) {
  std::string res = build("x86_64-w64-mingw32", false, translationFirst);
  if (res.empty()) GTEST_SKIP() << "x86_64-w64-mingw32-windres not found: install binutils-mingw-w64 (scripts/setup)";
  // In file order (windres sorts by type): each entry's type and resource;
  // the groups name their first image.
  readAll(res, {1, 101, 2, 103, 3, 101, 4, 101, 5, 101, 6, 102, 16, 101, 16, 102},
          {u"", u"2", u"", u"", u"", u"1", u"", u"", u"", u"ABOUT", u"", u"", u"", u"", u"", u""});
  HEAD_VERSIONINFO head{};
  ListCell* blocks = nullptr;
  res_get_versioninfo(2, &head, &blocks);
  ASSERT_EQ(listLength(blocks), 1u);
  auto* block = static_cast<const versioninfo_block*>(blocks->head);
  EXPECT_EQ(block->language, 0x0407u);
  auto* product = static_cast<const versioninfo_pair*>(block->pairs->head);
  EXPECT_EQ(std::u16string(product->key), u"ProductName");
  EXPECT_EQ(std::u16string(product->value), u"Z");
}

// By type in directory order, texts first; the groups name their first
// image. PE32 from the i686 tools, PE32+ from the x86-64 ones.
TEST_F(ReaderOracle, ReadsMinGWLinkedDlls) {
  const std::vector<intptr_t> codes{1, 101, 2, 103, 3, 101, 4, 101, 5, 101, 6, 102, 16, 101};
  const std::vector<std::u16string> names{u"", u"2", u"", u"", u"", u"1", u"", u"", u"", u"ABOUT", u"", u"", u"", u""};
  bool any = false;
  for (const char* prefix : {"i686-w64-mingw32", "x86_64-w64-mingw32"}) {
    std::string dll = build(prefix, true);
    if (dll.empty()) continue;
    any = true;
    SCOPED_TRACE(prefix);
    readAll(dll, codes, names);
  }
  if (!any) GTEST_SKIP() << "no MinGW-w64 windres and ld: install binutils-mingw-w64 (scripts/setup)";
}

// icotool lists and extracts the icons and cursors written here, and makes
// icons from the extracted pictures that the reader loads again.
class IcotoolOracle : public ResFileTest {
 protected:
  // An image of the two or sixteen colours of the default palettes with a
  // pattern of opaque and transparent pixels.
  uint8_t* patterned(int32_t colours) {
    uint8_t* image = edicon_NewImage(colours, 1, 32, 32, &palette);
    for (int32_t y = 1; y <= 32; ++y)
      for (int32_t x = 1; x <= 32; ++x)
        edicon_SetNumColor(image, 1, x, y, 32, 32, x < 5 && y < 5, static_cast<uint8_t>((x + 3 * y) % colours));
    return image;
  }

  // The one picture icotool extracts from file into a fresh folder.
  std::string extract(const std::string& icotool, const std::string& file) {
    std::string folder = path("x-" + file);
    std::filesystem::create_directory(folder);
    auto rc = runCommand(icotool + " -x -o '" + folder + "' '" + path(file) + "'", true);
    EXPECT_EQ(rc.exitCode, 0) << rc.out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) return entry.path().string();
    return {};
  }

  // Pixels compare by their mask and, where opaque, by their colour.
  static void expectSamePicture(const uint8_t* a, const uint8_t* paletteA, const uint8_t* b, const uint8_t* paletteB) {
    for (int32_t y = 1; y <= 32; ++y)
      for (int32_t x = 1; x <= 32; ++x) {
        int32_t maskA = 0, maskB = 0;
        uint8_t ca = edicon_GetNumColor(a, 1, x, y, 32, 32, &maskA);
        uint8_t cb = edicon_GetNumColor(b, 1, x, y, 32, 32, &maskB);
        ASSERT_EQ(maskA, maskB) << x << "," << y;
        if (!maskA) {
          ASSERT_EQ(edicon_ByteColor(ca, paletteA), edicon_ByteColor(cb, paletteB)) << x << "," << y;
        }
      }
  }

  uint8_t* palette = nullptr;
};

TEST_F(IcotoolOracle, ListsAndExtractsIconsAndCursors) {
  NEED_TOOL(icotool, "icotool", "icoutils");
  uint8_t* sixteen = patterned(16);
  ASSERT_EQ(edicon_SetIconToFile(name("a.ico").c_str(), sixteen, 16, palette, 32, 32), 1);
  uint8_t* two = patterned(2);
  ASSERT_EQ(edicon_SetIconToFile(name("b.ico").c_str(), two, 2, palette, 32, 32), 1);
  ASSERT_EQ(edicon_SetCursorToFile(name("c.cur").c_str(), two, 2, palette, 32, 32, 5, 4), 1);
  auto listing = runCommand(*icotool + " -l '" + path("a.ico") + "' '" + path("b.ico") + "' '" + path("c.cur") + "'", true);
  ASSERT_EQ(listing.exitCode, 0) << listing.out;
  EXPECT_TRUE(containsInOrder(listing.out, {
      "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16",
      "--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2",
      "--cursor --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2 --hotspot-x=5 --hotspot-y=4",
  }));
  for (const char* file : {"a.ico", "b.ico", "c.cur"}) {
    std::string png = extract(*icotool, file);
    ASSERT_FALSE(png.empty()) << file;
    Bytes picture = readBytes(png);
    ASSERT_GT(picture.size(), 8u);
    EXPECT_EQ(Bytes(picture.begin() + 1, picture.begin() + 4), (Bytes{'P', 'N', 'G'})) << file;
  }
}

TEST_F(IcotoolOracle, IconsMadeByIcotoolLoad) {
  NEED_TOOL(icotool, "icotool", "icoutils");
  struct Case {
    int32_t colours;
    int bits;
  };
  for (Case c : {Case{2, 1}, Case{16, 4}}) {
    SCOPED_TRACE(c.bits);
    uint8_t* image = patterned(c.colours);
    uint8_t* ourPalette = palette;
    std::string ours = "ours" + std::to_string(c.bits) + ".ico";
    ASSERT_EQ(edicon_SetIconToFile(name(ours).c_str(), image, c.colours, ourPalette, 32, 32), 1);
    std::string png = extract(*icotool, ours);
    std::string made = path("made" + std::to_string(c.bits) + ".ico");
    auto rc = runCommand(*icotool + " -c -b " + std::to_string(c.bits) + " -o '" + made + "' '" + png + "'", true);
    ASSERT_EQ(rc.exitCode, 0) << rc.out;
    int32_t colours = 0, width = 0, height = 0;
    uint8_t* theirPalette = nullptr;
    uint8_t* loaded = edicon_GetIconFromFile(textName(made).c_str(), &colours, &theirPalette, &width, &height);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(colours, c.colours);
    expectSamePicture(image, ourPalette, loaded, theirPalette);
  }
}

}  // namespace
}  // namespace ZrkResource::testing
