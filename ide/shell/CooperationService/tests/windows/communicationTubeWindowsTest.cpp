// The communication window on Windows itself: a real message-only window,
// posts from a worker thread, its own timer, and the compiler, another
// process, finding it by name and sending it WM_COPYDATA.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/ustring.h"
#include "ide/shell/CooperationService/communicationTube.h"
#include "ide/shell/CooperationService/tests/tubeFakes.h"
#include "platform/tests/treePaths.h"

namespace zrk::ide {
namespace {

// Runs the thread's message loop until done() holds or the time is up
// (also while a child process is waiting for its SendMessageW).
template <typename Done>
bool pumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

struct TubeWindows : ::testing::Test {
  historyRecorder history;
  testing::fakeHost host;
  communicationTube tube{history, platform::systemMessageOnlyWindows(), host, GetCurrentProcessId()};
  void SetUp() override { tube.initEventHandler(); }
  void TearDown() override { tube.termEventHandler(); }
};

TEST_F(TubeWindows, TheSystemFindsTheWindowAmongTheMessageOnlyWindows) {
  std::u16string name = tube.windowName();
  EXPECT_EQ(name, communicationWindowName(GetCurrentProcessId()));
  std::wstring wideName(name.begin(), name.end());
  EXPECT_NE(FindWindowExW(HWND_MESSAGE, nullptr, L"IDECommunicationTube", wideName.c_str()), nullptr);
  tube.termEventHandler();
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"IDECommunicationTube", wideName.c_str()), nullptr);
  tube.initEventHandler();  // the class registers again
  EXPECT_TRUE(tube.windowExists());
}

TEST_F(TubeWindows, ThreeItemsOfAWorkerRunInOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 1; i <= 3; ++i) tube.postActionRun([&order, i] { order.push_back(i); });
  });
  worker.join();
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TubeWindows, AnItemQueuedBeforeTheWindowRunsOnItsTimer) {
  tube.termEventHandler();
  bool ran = false;
  tube.postActionRun([&] { ran = true; });
  tube.initEventHandler();
  ASSERT_TRUE(pumpUntil([&] { return ran; }, std::chrono::seconds(5)));
}

TEST_F(TubeWindows, WmCopyDataWithoutTerminatorIsReadWithinItsSize) {
  std::vector<std::u16string> texts;
  tube.addInterProcessCommunication(42, [&](const std::u16string& t) { texts.push_back(t); });
  std::u16string name = tube.windowName();
  std::wstring wideName(name.begin(), name.end());
  HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"IDECommunicationTube", wideName.c_str());
  ASSERT_NE(window, nullptr);
  wchar_t data[] = L"abcdef";
  COPYDATASTRUCT record{42, 6, data};  // three units, no terminator
  EXPECT_EQ(SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
  COPYDATASTRUCT odd{42, 5, data};
  SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&odd));
  COPYDATASTRUCT empty{42, 0, nullptr};
  SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"abc", u"ab", u""}));
}

TEST_F(TubeWindows, TheCompilerReportsEachFileToKeys42And41) {
  std::vector<std::u16string> begun, ended;
  tube.addInterProcessCommunication(42, [&](const std::u16string& t) { begun.push_back(t); });
  tube.addInterProcessCommunication(41, [&](const std::u16string& t) { ended.push_back(t); });

  // The example in a scratch folder, so that the compiler's outputs stay
  // out of the tree.
  std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                  ("zrk-tube-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(scratch);
  std::filesystem::copy(platform::testing::sourcePath("examples/compiler"), scratch,
                        std::filesystem::copy_options::recursive);
  std::wstring compiler = std::filesystem::path(platform::testing::buildPath("bin/zrkCompiler.exe")).wstring();
  std::u16string name = tube.windowName();
  std::wstring command = L"\"" + compiler + L"\" /HXWLISTING:x.lst;" + std::wstring(name.begin(), name.end()) +
                         L" main.zar";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring directory = scratch.wstring();
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             directory.c_str(), &startup, &process));
  bool finished = pumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                            std::chrono::seconds(60));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::filesystem::remove_all(scratch);
  ASSERT_TRUE(finished);
  ASSERT_FALSE(begun.empty());
  EXPECT_EQ(begun.size(), ended.size());
  EXPECT_NE(toUtf8Lossy(begun.front()).find("main.zar"), std::string::npos) << toUtf8Lossy(begun.front());
}

}  // namespace
}  // namespace zrk::ide
