// The IDE object: the environment-wide state every part reaches through
// one object (directories, the message stream, two flags) and the
// reporting of a caught exception as a warning. The studio object
// inherits it; the environment's context owns the one object of a run.
//
// Everything runs on the GUI thread.
#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "foundation/program/outputStream.h"
#include "ide/shell/CooperationService/cooperationService.h"
#include "ide/shell/registryuser/registryUserInfo.h"

namespace zrk::ide {

// What the IDE object opens outside the environment (the program's
// wiring gives it).
class ideOpener {
 public:
  virtual ~ideOpener() = default;
  // The online help page of a topic.
  virtual void showWikiHelp(std::u16string_view topic) = 0;
  // A file with the shell's "open" verb, without owner window, parameters
  // or working directory, shown with the show-window value 0.
  virtual void shellOpen(const std::u16string& fileName) = 0;
};

// What the IDE object works with.
struct ideServices {
  historyRecorder& history;
  registryUserInfo& settings;
  cooperationService& signals;
  // None: the pages of the start are not opened (their dates are still
  // recorded).
  ideOpener* opener = nullptr;
};

class integratedDevelopmentEnvironment {
 public:
  // The ZRK_Time setting is read here, once. ideExeFileName: the IDE
  // program's full name; startDirectory: the process's current directory.
  integratedDevelopmentEnvironment(ideServices services, program::outputStream& initialStream,
                                   std::u16string_view ideExeFileName, std::u16string startDirectory);
  virtual ~integratedDevelopmentEnvironment();
  integratedDevelopmentEnvironment(const integratedDevelopmentEnvironment&) = delete;
  integratedDevelopmentEnvironment& operator=(const integratedDevelopmentEnvironment&) = delete;

  bool zrk_time() const { return zrk_time_; }
  const std::u16string& currentDirectory() const { return currentDirectory_; }
  const std::u16string& zarnikDirectory() const { return zarnikDirectory_; }
  const std::u16string& ideExeDirectory() const { return ideExeDirectory_; }
  void silentMode(bool value) { silentMode_ = value; }
  bool silentMode() const { return silentMode_; }
  void setZarnikDirectory(std::u16string directory) { zarnikDirectory_ = std::move(directory); }
  void setCurrentDirectory(std::u16string directory) { currentDirectory_ = std::move(directory); }
  // The stream not owned: its setter keeps it alive while it is set.
  void outputMessageStream(program::outputStream& stream) { outputMessageStream_ = &stream; }
  program::outputStream& outputMessageStream() const { return *outputMessageStream_; }

  // Records text with the trace in the history and writes
  // "<text>. See Help|Send Bug Report...|Show Details for details.\n" to
  // the message stream.
  void exceptionAsWarning_explicit(const programPoint& point, std::u16string_view text, std::exception_ptr trace);
  void exceptionAsWarning(std::u16string_view text, std::exception_ptr trace,
                          std::source_location where = std::source_location::current()) {
    exceptionAsWarning_explicit(programPoint::of(where), text, trace);
  }

  // Runs action with the expanded file name once per change of the file's
  // last-write time, remembered in the settings section "WhatsNew7209"
  // under the unexpanded name. A missing file does nothing; any error
  // after that is swallowed.
  void displayOnce(std::u16string_view fileName, const std::function<void(const std::u16string&)>& action);

  // A closed project sends the current directory back to the start.
  void projectListener(const bool& opened);
  // When the environment has started (true): the online help's main page
  // for a new "$(ZarDir)doc\Zrk.chm", then a new "$(ZarDir)changes.htm"
  // opened by the shell, each once per change of its file.
  void ideListener(const bool& started);

  // What opens help pages and files outside the environment; none in a
  // run that opens nothing.
  ideOpener* opener() const { return services_.opener; }

  // Gives the Messages window the keyboard focus; nothing without one.
  void messageFocus() {
    if (messageFocus_) messageFocus_();
  }
  // The Messages window's focus operation, set while the window's keeper
  // exists (empty: none).
  void setMessageFocus(std::function<void()> focus) { messageFocus_ = std::move(focus); }

 protected:
  ideServices services_;

 private:
  std::u16string expandZarDir(std::u16string_view fileName) const;

  std::u16string currentDirectory_;
  std::u16string startDirectory_;
  std::u16string zarnikDirectory_;
  std::u16string ideExeDirectory_;
  program::outputStream* outputMessageStream_;
  std::function<void()> messageFocus_;
  bool zrk_time_;
  bool silentMode_ = false;
};

}  // namespace zrk::ide
