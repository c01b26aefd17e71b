// What the automation script engine needs of the rest of the IDE: the
// Script window and its delayed call, the question box of the trace, the
// debug session, the command line's trace option, the IDE's end, the
// building, running and debugger signals, the build and the debugger's run
// command, and the kernel's and the time profiler's figures.
//
// Everything is called on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk::ide::scriptEngine {

enum class ideSignal : uint8_t { building, running, debugger };

class engineServices {
 public:
  virtual ~engineServices() = default;

  // The window titled "Script" showing text; it lives until destroyed.
  virtual void createScriptWindow(std::u16string_view text) = 0;
  virtual void destroyScriptWindow() = 0;
  // Runs action once, milliseconds later, from the GUI thread's message
  // loop (the Script window's delayed call).
  virtual void delayCall(uint32_t milliseconds, std::function<void()> action) = 0;
  // The modal question box; the answer is not used.
  virtual void askBox(std::u16string_view title, std::u16string_view text) = 0;

  virtual bool isSession() = 0;
  // Whether the command line holds the option "scripttrace" without values.
  virtual bool hasScriptTraceOption() = 0;
  // Destroys the task window, which shuts the IDE down.
  virtual void destroyTaskWindow() = 0;

  // Listeners of the IDE's boolean signals; the answer removes it again.
  virtual uintptr_t addListener(ideSignal signal, std::function<void(bool)> listener) = 0;
  virtual void removeListener(ideSignal signal, uintptr_t listener) = 0;
  // Starts a build of the main project (nothing when none is open).
  virtual void buildMainProject(bool rebuild) = 0;
  // The debugger's command processor with a menu tag.
  virtual void processRunCommand(uint32_t tag) = 0;

  virtual void memoryProfileBookmark(std::u16string_view name) = 0;
  virtual void garbageCollect() = 0;
  virtual uint64_t usedHeapBytes() = 0;
  virtual uint64_t workingSetBytes() = 0;
  // The current date and time in the simple text form.
  virtual std::u16string currentTimeText() = 0;
  // The time profiler's header and lines of the cost centres whose names
  // begin with prefix; and its reset.
  virtual std::vector<std::u16string> profileTimeLines(std::u16string_view prefix) = 0;
  virtual void profileTimeReset() = 0;
};

}  // namespace zrk::ide::scriptEngine
