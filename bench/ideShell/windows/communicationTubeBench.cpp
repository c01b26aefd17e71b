// Items per second from a worker thread to the GUI thread: through the
// communication window (each item queued, a message posted, the message
// loop running the item's action), beside the yardstick of the same worker
// posting a raw message to a message-only window whose procedure counts
// it. Each iteration carries a batch of items (below the system's queue
// limit of posted messages), the GUI thread pumping until all are handled.
#include <benchmark/benchmark.h>

#include <thread>

#include "ide/shell/CooperationService/communicationTube.h"
#include "platform/windows/windowsApi.h"

namespace {

using namespace zrk;

constexpr int batch = 2000;

struct quietHost : ide::tubeHost {
  program::nullOutputStream null;
  program::outputStream& messageStream() override { return null; }
  void postAction(std::function<void()>) override {}
  void delayCall(unsigned, std::u16string, std::function<void()>) override {}
  void presentException(std::exception_ptr) override {}
  void fileChanged(const std::u16string&) override {}
};

template <class Done>
void pumpUntil(Done done) {
  MSG message;
  while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void BM_CommunicationWindowItems(benchmark::State& state) {
  historyRecorder history;
  quietHost host;
  ide::communicationTube tube(history, platform::systemMessageOnlyWindows(), host, 0xBE7C);
  tube.initEventHandler();
  for (auto _ : state) {
    int handled = 0;
    std::thread worker([&] {
      for (int i = 0; i < batch; ++i) tube.postActionRun([&handled] { ++handled; });
    });
    pumpUntil([&] { return handled == batch; });
    worker.join();
  }
  tube.termEventHandler();
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_CommunicationWindowItems)->Unit(benchmark::kMicrosecond)->UseRealTime();

int counted = 0;
LRESULT CALLBACK countingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    ++counted;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void BM_RawPostMessageLoop(benchmark::State& state) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = countingProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"RawPostBenchWindow";
  RegisterClassExW(&windowClass);
  HWND window = CreateWindowExW(0, L"RawPostBenchWindow", L"raw", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  for (auto _ : state) {
    counted = 0;
    std::thread worker([&] {
      for (int i = 0; i < batch; ++i) PostMessageW(window, WM_USER, 0, 0);
    });
    pumpUntil([&] { return counted == batch; });
    worker.join();
  }
  DestroyWindow(window);
  UnregisterClassW(L"RawPostBenchWindow", windowClass.hInstance);
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_RawPostMessageLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
