// The yardstick of the event round trip: SendMessageW to a window whose
// procedure answers a private message at once.
#include <benchmark/benchmark.h>

#include "platform/windows/windowsApi.h"

namespace {

LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return static_cast<LRESULT>(wParam + 1);
  return DefWindowProcW(window, message, wParam, lParam);
}

void BM_SendMessageToPlainProcedure(benchmark::State& state) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = plainProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PlainBenchWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"PlainBenchWindow", L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(window, WM_USER, 41, 0));
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(window);
}
BENCHMARK(BM_SendMessageToPlainProcedure);

}  // namespace
