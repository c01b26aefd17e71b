// The picture of the Scintilla control (foundationGuiScintillaPicture): the
// application window holds a view of C++ text styled by Lexilla's "cpp"
// lexer above a message control that keeps its last three lines. Ends
// after the milliseconds of its argument (default 4000).
#include <Scintilla.h>
#include <SciLexer.h>

#include <cstdlib>
#include <memory>

#include "foundation/gui/applicationWindow.h"
#include "foundation/gui/messageControl.h"
#include "foundation/gui/scintillaView.h"

using namespace zrk::gui;

namespace {

void styleCpp(const scintillaView& view) {
  view.setLexer("cpp");
  view.setKeywords(0, "int return for if else");
  view.send(SCI_STYLESETSIZE, STYLE_DEFAULT, 14);
  view.send(SCI_STYLECLEARALL);
  const struct {
    int style;
    int colour;  // 0xBBGGRR
    bool bold;
  } styles[] = {{SCE_C_WORD, 0xC00000, true},        {SCE_C_COMMENTLINE, 0x008000, false},
                {SCE_C_NUMBER, 0x0080C0, false},     {SCE_C_STRING, 0x000080, false},
                {SCE_C_OPERATOR, 0x800080, true}};
  for (const auto& s : styles) {
    view.send(SCI_STYLESETFORE, static_cast<uintptr_t>(s.style), s.colour);
    view.send(SCI_STYLESETBOLD, static_cast<uintptr_t>(s.style), s.bold);
  }
  view.setText(
      u"// Lexilla's cpp lexer in Scintilla 5.3.3\n"
      u"int sum(int n) {\n"
      u"  int total = 0;\n"
      u"  for (int i = 1; i <= n; ++i) total += i;\n"
      u"  return total;  // \"Grüße\" 日本語\n"
      u"}\n");
}

}  // namespace

int main(int argc, char** argv) {
  unsigned shownFor = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4000;
  auto jui = ZRK_JUI::makeSystemJui();
  applicationWindow app(*jui);
  std::unique_ptr<scintillaView> code;
  std::unique_ptr<messageControl> messages;
  const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar, ZRK_JUI::wsf::SizeBorder, ZRK_JUI::wsf::Close};
  app.run(flags, nullptr, u"Scintilla and Lexilla", [&](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind != ZRK_JUI::eventKind::e_Create) return std::nullopt;
    app.postAction([&] {
      app.setOuterRect({30, 30, 730, 430});
      code = std::make_unique<scintillaView>(app, 1, Rect{0, 0, 680, 220});
      styleCpp(*code);
      messages = std::make_unique<messageControl>(app, 2, Rect{0, 230, 680, 340});
      messages->setLines(3);
      for (const char16_t* line : {u"first line, dropped", u"second line, dropped", u"third line",
                                   u"fourth line", u"fifth line: the last three stay"}) {
        messages->write(line);
        messages->nl();
      }
    });
    app.delayCall(shownFor, u"end", [&] {
      code.reset();
      messages.reset();
      app.destroy();
    });
    return std::nullopt;
  });
  return 0;
}
