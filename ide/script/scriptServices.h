// What the script host and the IDE predicates for scripts need of the rest
// of the development environment: the IDE object's message output, status
// warning and progress bar, the solution's main project, the installation
// directory, the named commands, the note box and the call profiler.
//
// The host calls these from two threads: the calling (GUI) thread while it
// runs and waits for a script, and the script thread "ide/script" while a
// script calls an IDE predicate. An implementation that touches GUI objects
// posts the work to the GUI thread (`messageToMainThread` always does).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/exception.h"
#include "foundation/program/outputStream.h"

namespace zrk::ide::script {

using progressBarId = uint32_t;

class scriptServices {
 public:
  virtual ~scriptServices() = default;

  // Queues text for the GUI thread, which writes it to the IDE's message
  // output; safe from any thread.
  virtual void messageToMainThread(std::u16string text) = 0;
  // The status bar's warning cell; the empty text clears it.
  virtual void sendWarningMessage(std::u16string_view text) = 0;
  virtual progressBarId progressBarNew(std::u16string_view text, uint32_t maximum) = 0;
  virtual void progressBarClose(progressBarId id) = 0;

  // The directory of the solution's main project; nullopt when none is open.
  virtual std::optional<std::u16string> tryMainProjectDirectory() = 0;
  // The name of the main project; nullopt when none is open.
  virtual std::optional<std::u16string> tryMainProjectName() = 0;
  // The installation directory (its "bin" folder holds the IDE program).
  virtual std::u16string zarnikDirectory() = 0;

  // Schedules the named IDE command on the GUI thread; false when no
  // command has exactly that name.
  virtual bool tryInvokeMenu(std::u16string_view commandName) = 0;
  // A modal note box shown by the calling thread.
  virtual void showNote(std::u16string_view title, std::u16string_view text) = 0;

  // A caught exception that must not stop the IDE: an event in the command
  // history and a warning line in the Messages window.
  virtual void exceptionAsWarning(std::u16string_view text, const Exception& e) = 0;

  // The kernel's call profiler: counting on (a new profile) or off, and
  // the counts written to a stream.
  virtual void profileCountStart() = 0;
  virtual void profileCountStop() = 0;
  virtual void profileCountPrint(program::outputStream& stream) = 0;
};

}  // namespace zrk::ide::script
