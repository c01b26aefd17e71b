// Children of a Windows test: the test program runs itself again with one
// case selected and ZRK_TEST_CHILD set, so that the case acts as the child
// (Windows has no fork).
#pragma once
#include <cstdint>
#include <string>

#include "platform/windows/windowsApi.h"

namespace zrk::platform::testing {

// True inside a child started by startChild.
inline bool isChild() { return GetEnvironmentVariableW(L"ZRK_TEST_CHILD", nullptr, 0) != 0; }

// Runs this program again with only the case testName ("Suite.Case") and
// ZRK_TEST_CHILD set; the handle of its process, or null.
inline HANDLE startChild(const std::string& testName) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=" +
                         std::wstring(testName.begin(), testName.end());
  SetEnvironmentVariableW(L"ZRK_TEST_CHILD", L"1");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process);
  SetEnvironmentVariableW(L"ZRK_TEST_CHILD", nullptr);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Runs a command line, waits for it and answers its exit code and what it
// wrote to standard output; exit code ~0u when it could not start.
struct CommandResult {
  uint32_t exitCode;
  std::string output;
};
inline CommandResult runCommand(std::wstring command) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {~0u, {}};
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return {~0u, {}};
  }
  std::string output;
  char buffer[4096];
  DWORD got;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = ~0u;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return {code, output};
}

}  // namespace zrk::platform::testing
