// juiDriver: drives the windows of another program for tests. It reads one
// command a line from standard input and answers one line, "ok" and what
// was asked, or "error" and why:
//
//   find CLASS TITLE MS      the first top-level window of the class and
//                            title ("-": any title), waiting up to MS
//   child PARENT CLASS [N]   the first (or the N-th from 0) child of the
//                            class
//   text WINDOW              the window's text (WM_GETTEXT, which crosses
//                            processes), line ends as \n and \r
//   click WINDOW X Y         a left click at the client point
//   wheel WINDOW X Y DELTA   the mouse wheel at the client point
//   key WINDOW NAME [MODS]   a key press with modifiers (ctrl+shift...),
//                            through the system's input
//   type WINDOW TEXT         the text's characters, through the system's
//                            input
//   menu WINDOW ID           the menu command ID
//   close WINDOW             a close request
//   gone WINDOW MS           waits until the window no longer exists
//   exists WINDOW            "ok 1" or "ok 0"
//   rect WINDOW              the client rectangle in screen coordinates
//   pixel WINDOW X Y         the colour at a client point (0xBBGGRR)
//   capture WINDOW FILE      the window as it is on the screen (its part
//                            on the screen), as a BMP
//   dde SERVICE TOPIC [CMD]  connects as a DDE client ("ok refused" or "ok
//                            connected"), and executes CMD ("ok executed"
//                            or "ok failed")
//   quit
//
// Windows are numbers as find gives them (hexadecimal with 0x).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/jui/driver/driverCommand.h"
#include "platform/windows/windowsApi.h"
// (after the system header, which leaves DDEML out)
#include <ddeml.h>

namespace {

using namespace ZRK_JUI::driver;

std::wstring wideOf(const std::string& text) {
  int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string utf8Of(const std::wstring& wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
  return text;
}

std::string hexOf(unsigned long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", value);
  return text;
}

struct Reply {
  bool ok;
  std::string text;
};
Reply ok(std::string text = "") { return {true, std::move(text)}; }
Reply error(std::string text) { return {false, std::move(text)}; }

HWND windowOf(const std::string& word) {
  std::optional<long long> number = numberOf(word);
  return number ? reinterpret_cast<HWND>(static_cast<intptr_t>(*number)) : nullptr;
}

INPUT keyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void settle() { Sleep(150); }

void bringForward(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  SetForegroundWindow(top ? top : window);
  settle();
}

Reply find(const std::vector<std::string>& w) {
  if (w.size() != 3) return error("find CLASS TITLE MS");
  std::wstring className = wideOf(w[0]), title = wideOf(w[1]);
  std::optional<long long> limit = numberOf(w[2]);
  if (!limit) return error("bad time");
  DWORD start = GetTickCount();
  for (;;) {
    HWND found = FindWindowW(className.c_str(), w[1] == "-" ? nullptr : title.c_str());
    if (found) return ok(hexOf(reinterpret_cast<uintptr_t>(found)));
    if (GetTickCount() - start > static_cast<DWORD>(*limit)) return error("not found");
    Sleep(50);
  }
}

// Line ends are written as a backslash and "n" or "r": the answer stays one line.
Reply text(HWND window) {
  wchar_t buffer[1024] = {};
  LRESULT length = SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
  std::wstring text;
  for (wchar_t c : std::wstring_view(buffer, static_cast<size_t>(length))) {
    if (c == L'\n')
      text += L"\\n";
    else if (c == L'\r')
      text += L"\\r";
    else
      text += c;
  }
  return ok(utf8Of(text));
}

Reply key(HWND window, const std::vector<std::string>& w) {
  std::optional<unsigned> virtualKey = virtualKeyOfName(w[1]);
  std::optional<int> modifiers = modifiersOfName(w.size() > 2 ? w[2] : "");
  if (!virtualKey || !modifiers) return error("bad key");
  bringForward(window);
  // One SendInput call for the whole chord: its events enter the input
  // stream together, so the key never arrives before its modifiers are
  // down, however loaded the machine.
  const WORD modifierKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  std::vector<INPUT> chord;
  for (int i = 0; i < 3; ++i)
    if (*modifiers & (1 << i)) chord.push_back(keyInput(modifierKeys[i], false));
  chord.push_back(keyInput(static_cast<WORD>(*virtualKey), false));
  chord.push_back(keyInput(static_cast<WORD>(*virtualKey), true));
  for (int i = 2; i >= 0; --i)
    if (*modifiers & (1 << i)) chord.push_back(keyInput(modifierKeys[i], true));
  SendInput(static_cast<UINT>(chord.size()), chord.data(), sizeof(INPUT));
  settle();
  return ok();
}

Reply type(HWND window, const std::string& utf8) {
  bringForward(window);
  for (wchar_t unit : wideOf(utf8)) {
    INPUT input[2] = {};
    for (INPUT& one : input) {
      one.type = INPUT_KEYBOARD;
      one.ki.wScan = unit;
      one.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
  }
  settle();
  return ok();
}

Reply pixel(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  if (colour == CLR_INVALID) return error("no pixel there");
  return ok(hexOf(colour));
}

// The window's rectangle of the screen as a bottom-up 24-bit BMP.
Reply capture(HWND window, const std::string& file) {
  RECT r;
  if (!GetWindowRect(window, &r)) return error("no window");
  // A maximized frame reaches past the screen's edges, where the screen has
  // no pixels to copy: the part on the screen is taken.
  RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!IntersectRect(&r, &r, &screenRect)) return error("not on the screen");
  int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + imageBytes;
  bool written = false;
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
              std::fwrite(bits, 1, imageBytes, out) == imageBytes;
    written = std::fclose(out) == 0 && written;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!written) return error("cannot write " + file);
  return ok(std::to_string(width) + " " + std::to_string(height));
}

HDDEDATA CALLBACK ddeClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

Reply dde(const std::vector<std::string>& w) {
  if (w.size() < 2) return error("dde SERVICE TOPIC [COMMAND]");
  DWORD instance = 0;
  if (DdeInitializeW(&instance, ddeClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return error("no DDE");
  std::wstring service = wideOf(w[0]), topic = wideOf(w[1]);
  HSZ serviceName = DdeCreateStringHandleW(instance, service.c_str(), CP_WINUNICODE);
  HSZ topicName = DdeCreateStringHandleW(instance, topic.c_str(), CP_WINUNICODE);
  HCONV conversation = DdeConnect(instance, serviceName, topicName, nullptr);
  Reply reply = ok(conversation ? "connected" : "refused");
  if (conversation && w.size() > 2) {
    std::wstring command = wideOf(w[2]);
    DWORD result = 0;
    HDDEDATA done = DdeClientTransaction(reinterpret_cast<LPBYTE>(command.data()),
                                         static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)), conversation,
                                         nullptr, CF_UNICODETEXT, XTYP_EXECUTE, 5000, &result);
    reply = ok(done ? "executed" : "failed");
  }
  if (conversation) DdeDisconnect(conversation);
  DdeFreeStringHandle(instance, serviceName);
  DdeFreeStringHandle(instance, topicName);
  DdeUninitialize(instance);
  return reply;
}

Reply run(const Command& c) {
  const std::vector<std::string>& w = c.words;
  auto number = [&](size_t i) { return static_cast<int>(numberOf(w[i]).value_or(0)); };
  if (c.name == "find") return find(w);
  if (c.name == "dde") return dde(w);
  if (w.empty()) return error("no window");
  HWND window = windowOf(w[0]);
  if (c.name == "exists") return ok(IsWindow(window) ? "1" : "0");
  if (c.name == "gone" && w.size() == 2) {
    DWORD start = GetTickCount();
    while (IsWindow(window)) {
      if (GetTickCount() - start > static_cast<DWORD>(number(1))) return error("still there");
      Sleep(50);
    }
    return ok();
  }
  if (!IsWindow(window)) return error("not a window: " + w[0]);
  if (c.name == "child" && (w.size() == 2 || w.size() == 3)) {
    std::wstring className = wideOf(w[1]);
    long long skip = w.size() == 3 ? number(2) : 0;
    HWND child = FindWindowExW(window, nullptr, className.c_str(), nullptr);
    for (; child && skip > 0; --skip) child = FindWindowExW(window, child, className.c_str(), nullptr);
    return child ? ok(hexOf(reinterpret_cast<uintptr_t>(child))) : error("not found");
  }
  if (c.name == "text") return text(window);
  if (c.name == "click" && w.size() == 3) {
    LPARAM point = MAKELPARAM(number(1), number(2));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(window, WM_LBUTTONUP, 0, point);
    settle();
    return ok();
  }
  if (c.name == "wheel" && w.size() == 4) {
    POINT point{number(1), number(2)};
    ClientToScreen(window, &point);
    PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(number(3)))),
                 MAKELPARAM(point.x, point.y));
    settle();
    return ok();
  }
  if (c.name == "key" && w.size() >= 2) return key(window, w);
  if (c.name == "type" && w.size() == 2) return type(window, w[1]);
  if (c.name == "menu" && w.size() == 2) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(number(1), 0), 0);
    settle();
    return ok();
  }
  if (c.name == "close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
    settle();
    return ok();
  }
  if (c.name == "rect") {
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return ok(std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
              std::to_string(r.bottom));
  }
  if (c.name == "pixel" && w.size() == 3) return pixel(window, number(1), number(2));
  if (c.name == "capture" && w.size() == 2) return capture(window, w[1]);
  return error("unknown command or arguments: " + c.name);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::optional<Command> command = parseCommand(line);
    if (!command) {
      std::cout << "error bad line" << std::endl;
      continue;
    }
    if (command->name == "quit") break;
    Reply reply = run(*command);
    std::cout << (reply.ok ? "ok" : "error") << (reply.text.empty() ? "" : " ") << reply.text << std::endl;
  }
  return 0;
}
