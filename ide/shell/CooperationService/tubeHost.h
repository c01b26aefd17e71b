// What the communication window needs of the rest of the environment: the
// message stream of the Messages window, the application window's posted
// actions and delayed calls, the error presentation, and the file store's
// state-change notice. The environment's context implements it; tests give
// their own.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "foundation/program/outputStream.h"

namespace zrk::ide {

class tubeHost {
 public:
  virtual ~tubeHost() = default;
  // The stream the Messages window shows (the null stream without one).
  virtual program::outputStream& messageStream() = 0;
  // Runs action later on the GUI thread, after the current event.
  virtual void postAction(std::function<void()> action) = 0;
  // Runs action once, milliseconds from now; a pending call of an equal key
  // is dropped.
  virtual void delayCall(unsigned milliseconds, std::u16string key, std::function<void()> action) = 0;
  // Shows a caught exception to the user (an error box over the frame).
  virtual void presentException(std::exception_ptr trace) = 0;
  // The file store's notice for a file that changed on disk: notifies the
  // state-change event with the file's object when the store knows the
  // file, nothing otherwise.
  virtual void fileChanged(const std::u16string& fileName) = 0;
};

}  // namespace zrk::ide
