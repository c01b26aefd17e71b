// A .res file of 1000 dialogs (a dialog with its font and six controls),
// 1000 string table blocks (16,000 strings) and 100 icons (a 32 x 32
// 16-colour icon), written by zrkRes in process and compiled by
// x86_64-w64-mingw32-windres from the equivalent .rc script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/path.h"
#include "platform/jui/juiLists.h"
#include "resources/zrkResource.h"

namespace {

namespace fs = std::filesystem;
using namespace ZRK_JUI;

constexpr int dialogCount = 1000;
constexpr int stringCount = 16 * 1000;
constexpr int iconCount = 100;

fs::path folder() {
  static const fs::path made = [] {
    fs::path f = fs::temp_directory_path() / "zrkResourceBenchmark";
    fs::create_directories(f);
    return f;
  }();
  return made;
}

std::u16string textName(const fs::path& path) { return zrk::path::fromHostPath(path.string()); }

std::string stringText(int id) { return "string number " + std::to_string(id); }

// The controls of every dialog: window type, id, flags, title and place.
struct ControlSpec {
  intptr_t type;
  intptr_t id;
  std::initializer_list<intptr_t> flags;
  const char16_t* title;
  rect_struct rect;
  const char* rc;  // the same control in the script
};
const ControlSpec controls[] = {
    {8, 1, {wsf::Default, wsf::TabStop}, u"OK", {10, 80, 60, 94},
     "DEFPUSHBUTTON \"OK\", 1, 10, 80, 50, 14, 0x54010001"},
    {8, 2, {wsf::TabStop}, u"Cancel", {70, 80, 120, 94}, "PUSHBUTTON \"Cancel\", 2, 70, 80, 50, 14, 0x54010000"},
    {13, 3, {wsf::TabStop, wsf::AutoHScroll}, u"", {10, 10, 190, 22}, "EDITTEXT 3, 10, 10, 180, 12, 0x54810080"},
    {14, 4, {}, u"Name:", {10, 30, 60, 38}, "LTEXT \"Name:\", 4, 10, 30, 50, 8, 0x54000000"},
    {10, 5, {wsf::Auto, wsf::TabStop}, u"Remember", {10, 45, 100, 55},
     "AUTOCHECKBOX \"Remember\", 5, 10, 45, 90, 10, 0x54010003"},
    {18, 6, {}, u"Options", {5, 5, 195, 75}, "GROUPBOX \"Options\", 6, 5, 5, 190, 70, 0x50000007"},
};

ListCell* integers(std::initializer_list<intptr_t> values) {
  ListBuilder list;
  for (intptr_t v : values) list.appendInteger(v);
  return list.list();
}

wdef_struct* newWdef(intptr_t type, rect_struct rect, const char16_t* title) {
  auto* r = newRecord<rect_struct>();
  *r = rect;
  auto* w = newRecord<wdef_struct>();
  *w = {type, r, newString(title), 1};
  return w;
}

ListCell* dialogDefinition() {
  ListBuilder list;
  auto* dialog = newRecord<windef_dlgFont>();
  *dialog = {windefKind::dlgFont, newWdef(6, {0, 0, 200, 100}, u"Settings"), newString(u"MS Shell Dlg"), 8,
             integers({wsf::TitleBar, wsf::Close})};
  list.appendPointer(dialog);
  for (const ControlSpec& c : controls) {
    auto* control = newRecord<windef_ctl>();
    *control = {windefKind::ctl, newWdef(c.type, c.rect, c.title), c.id, integers(c.flags)};
    list.appendPointer(control);
  }
  return list.list();
}

// The icon file, written once by the library itself.
fs::path iconFile() {
  static const fs::path made = [] {
    fs::path icon = folder() / "a.ico";
    uint8_t* palette = nullptr;
    uint8_t* image = ZrkResource::edicon_NewImage(16, 1, 32, 32, &palette);
    ZrkResource::edicon_SetIconToFile(textName(icon).c_str(), image, 16, palette, 32, 32);
    return icon;
  }();
  return made;
}

void zrkResWrite(benchmark::State& state) {
  ListCell* dialog = dialogDefinition();
  ListBuilder strings, ids;
  for (int id = 0; id < stringCount; ++id) {
    std::string text = stringText(id);
    strings.appendPointer(newString(std::u16string(text.begin(), text.end())));
    ids.appendInteger(id);
  }
  std::u16string icon = textName(iconFile());
  std::u16string res = textName(folder() / "zrk.res");
  for (auto _ : state) {
    ZrkResource::begin_resgen(res.c_str(), nullptr);
    for (int d = 0; d < dialogCount; ++d) ZrkResource::gen_dialog(dialog, 100 + d, nullptr);
    ZrkResource::gen_strings(strings.list(), ids.list());
    for (int i = 0; i < iconCount; ++i) ZrkResource::gen_icon(icon.c_str(), 1 + i, nullptr);
    if (!ZrkResource::end_resgen()) state.SkipWithError("the .res file was not written");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(folder() / "zrk.res"));
}
BENCHMARK(zrkResWrite)->Unit(benchmark::kMillisecond);

fs::path script() {
  static const fs::path made = [] {
    fs::path rc = folder() / "same.rc";
    std::ofstream out(rc);
    for (int d = 0; d < dialogCount; ++d) {
      out << 100 + d << " DIALOG 0, 0, 200, 100\nSTYLE 0x90C800C0\nCAPTION \"Settings\"\n"
          << "FONT 8, \"MS Shell Dlg\"\nBEGIN\n";
      for (const ControlSpec& c : controls) out << "  " << c.rc << "\n";
      out << "END\n";
    }
    out << "STRINGTABLE\nBEGIN\n";
    for (int id = 0; id < stringCount; ++id) out << "  " << id << " \"" << stringText(id) << "\"\n";
    out << "END\n";
    for (int i = 0; i < iconCount; ++i) out << 1 + i << " ICON \"" << iconFile().string() << "\"\n";
    return rc;
  }();
  return made;
}

void windresCompile(benchmark::State& state) {
  const char* windres = "/usr/bin/x86_64-w64-mingw32-windres";
  if (!fs::exists(windres)) {
    state.SkipWithError("x86_64-w64-mingw32-windres not found: install binutils-mingw-w64 (scripts/setup)");
    return;
  }
  std::string command = std::string(windres) + " --preprocessor=cat -i '" + script().string() + "' -O res -o '" +
                        (folder() / "windres.res").string() + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("windres failed");
  state.counters["bytes"] = static_cast<double>(fs::file_size(folder() / "windres.res"));
}
BENCHMARK(windresCompile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
