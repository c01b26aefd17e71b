/* A framed window with an EDIT control holding a line of text, shown for
   the time its argument names in milliseconds (default 4000); the screen
   test photographs it. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <stdlib.h>

static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) DestroyWindow(window);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int main(int argc, char** argv) {
  HINSTANCE instance = GetModuleHandleW(NULL);
  WNDCLASSW windowClass = {0};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"zrkEditWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"zrkEditWindow", L"Zarnik win64 window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                40, 40, 480, 160, NULL, NULL, instance, NULL);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Text in an EDIT control", WS_CHILD | WS_VISIBLE | ES_LEFT, 20, 30,
                  420, 28, window, NULL, instance, NULL);
  SetTimer(window, 1, argc > 1 ? (UINT)atoi(argv[1]) : 4000, NULL);
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
