// juiProbe: the program the GUI tests drive. It runs the library's task
// window (the IDE's style flags, MDI mode unless "sdi" is given) and writes
// one line to its log for every event the tests look at, and the outcome of
// the operations its menu commands start:
//   101 posts e_User 1       102 sends e_User 2 from inside the handler
//   103 window states        104 three documents, tiled
//   105 raises               106 two documents, "Keeper" handles its close
//                            request, "Closer" declines it
// The task window accepts DDE conversations with "zrk7"/"System" and logs
// executes; closing it ends the program with exit code 0.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/jui/jui.h"
#include "platform/jui/juiLists.h"

namespace {

using namespace ZRK_JUI;
using namespace eventKind;

class Log {
 public:
  explicit Log(const char* path) : file_(std::fopen(path, "w")) {}
  ~Log() {
    if (file_) std::fclose(file_);
  }
  void line(const std::string& text) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
  }

 private:
  FILE* file_;
};

std::string hex(uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string rectText(Rect r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

const menu_txt* item(intptr_t tag, std::u16string_view text, ListCell* submenu = emptyList,
                     const acceleratorKey* accelerator = nullptr) {
  auto* txt = newRecord<menu_txt>();
  *txt = {menuItemKind::txt, tag, newString(text), accelerator, 1, 0, submenu};
  return txt;
}

const menu_struct* probeMenu() {
  auto* ctrlP = newRecord<acceleratorKey>();
  *ctrlP = {acceleratorKind::key, 'P', modifier::c_Control};
  auto* separator = newRecord<menu_item>();
  separator->kind = menuItemKind::separator;
  ListBuilder file;
  file.appendPointer(item(101, u"&Post\tCtrl+P", emptyList, ctrlP));
  file.appendPointer(item(102, u"&Nest"));
  file.appendPointer(item(103, u"&States"));
  file.appendPointer(item(104, u"&Tile"));
  file.appendPointer(item(105, u"&Raise"));
  file.appendPointer(item(106, u"&Documents"));
  file.appendPointer(separator);
  file.appendPointer(item(109, u"E&xit"));
  ListBuilder bar;
  bar.appendPointer(item(0, u"&File", file.list()));
  bar.appendPointer(item(0, u"&Help", prependPointer(item(201, u"&About"), emptyList)));
  auto* menu = newRecord<menu_struct>();
  *menu = {menuKind::dynMenu, bar.list()};
  return menu;
}

class Probe {
 public:
  Probe(Jui& jui, Log& log) : jui_(jui), log_(log) {}

  std::optional<intptr_t> task(WinHandle window, const Event& e) {
    switch (e.kind) {
      case e_Create:
        log_.line("workspace " + hex(static_cast<uintptr_t>(jui_.jui_GetAttrVal(attribute::workspaceColor))));
        jui_.dde_Init({});
        jui_.dde_RegisterService(u"zrk7", true);
        jui_.win_PostEvent(window, userEvent(9402, 0));
        return std::nullopt;
      case e_GetFocus: return 1;  // the frame keeps the keyboard
      case e_Update:
        jui_.win_Clear(window, e.rect, static_cast<Color>(jui_.jui_GetAttrVal(attribute::workspaceColor)));
        return 1;
      case e_InitMenu: log_.line("initmenu"); return 1;
      case e_Menu: log_.line("menu " + std::to_string(e.tag) + " " + std::to_string(e.modifiers)); return command(window, e.tag);
      case e_User: log_.line("user " + std::to_string(e.id)); return 1;
      case e_KeyDown: log_.line("keydown " + hex(static_cast<uintptr_t>(e.key)) + " " + std::to_string(e.modifiers)); return std::nullopt;
      case e_MouseDown:
      case e_MouseUp:
        log_.line(std::string(e.kind == e_MouseDown ? "mousedown " : "mouseup ") + std::to_string(e.point.x) + " " +
                  std::to_string(e.point.y) + " " + std::to_string(e.button) + " " + std::to_string(e.modifiers));
        return 1;
      case e_MouseWheel: log_.line("wheel " + std::to_string(e.delta)); return 1;
      case e_DDE:
        if (e.dde.kind == ddeKind::connect) {
          bool accepted = e.dde.service == u"zrk7" && e.dde.topic == u"System";
          log_.line("connect " + narrow(e.dde.service) + " " + narrow(e.dde.topic) + (accepted ? " accepted" : " refused"));
          return accepted ? std::optional<intptr_t>(1) : std::nullopt;
        }
        if (e.dde.kind == ddeKind::execute && e.dde.topic == u"System") {
          log_.line("execute " + narrow(e.dde.command));
          return 1;
        }
        return std::nullopt;
      case e_CloseRequest: log_.line("closerequest"); return std::nullopt;
      case e_Destroy:
        jui_.dde_RegisterService(u"zrk7", false);
        jui_.dde_End();
        log_.line("destroy");
        return 1;
      default: return std::nullopt;
    }
  }

 private:
  std::optional<intptr_t> command(WinHandle window, intptr_t tag) {
    switch (tag) {
      case 101:
        jui_.win_PostEvent(window, userEvent(1, 0));
        log_.line("posted");
        return 1;
      case 102:
        log_.line("send begin");
        jui_._winSendEvent(window, userEvent(2, 0));
        log_.line("send end");
        return 1;
      case 103: {
        const int maximize[] = {winState::maximized};
        const int restore[] = {winState::normal};
        jui_.win_SetState(window, maximize);
        log_.line("state " + stateText(jui_.win_GetState(window)));
        jui_.win_SetState(window, restore);
        log_.line("state " + stateText(jui_.win_GetState(window)));
        return 1;
      }
      case 104: {
        for (int i = 0; i < 3; ++i) documents_[i] = document(u"Doc", false);
        jui_.jui_MoveMDIWindowsTile();
        WinHandle client = static_cast<WinHandle>(jui_.jui_GetAttrVal(attribute::mdiClient));
        log_.line("client " + rectText(jui_.win_GetClientRect(client)));
        for (WinHandle d : documents_) log_.line("doc " + rectText(jui_.win_GetOuterRect(d)));
        return 1;
      }
      case 105: throw std::runtime_error("raised by the probe");
      case 106:
        log_.line("keeper " + hex(document(u"Keeper", true)));
        log_.line("closer " + hex(document(u"Closer", false)));
        return 1;
      default: return std::nullopt;
    }
  }

  WinHandle document(std::u16string_view title, bool keepsItself) {
    return jui_.win_Create(
        winType::topLevel, {10, 10, 210, 160}, title, nullptr, jui_.jui_GetTaskWin(),
        std::span<const intptr_t>(), [this, keepsItself](WinHandle w, const Event& e) -> std::optional<intptr_t> {
          if (e.kind == e_CloseRequest) {
            log_.line(std::string("doc closerequest ") + hex(w));
            return keepsItself ? std::optional<intptr_t>(1) : std::nullopt;
          }
          return std::nullopt;
        },
        0);
  }

  static std::string stateText(const std::vector<int>& flags) {
    std::string text;
    for (int flag : flags) text += (text.empty() ? "" : ",") + std::to_string(flag);
    return text;
  }

  Jui& jui_;
  Log& log_;
  WinHandle documents_[3] = {};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: juiProbe LOG [sdi]\n");
    return 2;
  }
  Log log(argv[1]);
  std::unique_ptr<Jui> jui = makeSystemJui();
  Probe probe(*jui, log);
  if (argc < 3 || std::strcmp(argv[2], "sdi") != 0) jui->jui_SetAttrVal(attribute::mdiMode, 1);
  jui->setErrorHandler([&](WinHandle window, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      log.line("error " + hex(window) + " " + e.what());
    } catch (...) {
      log.line("error " + hex(window));
    }
  });
  const intptr_t flags[] = {wsf::SizeBorder, wsf::TitleBar, wsf::Close, wsf::Maximize,
                            wsf::Minimize, wsf::ClipSiblings, wsf::ClipChildren};
  jui->init(flags, [&](WinHandle w, const Event& e) { return probe.task(w, e); }, probeMenu(), u"ZRK probe",
            u"Zarnik probe");
  log.line("init returned");
  return 0;
}
