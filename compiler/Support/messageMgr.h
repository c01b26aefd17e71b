// The message manager: every phase reports its diagnostics here. Messages
// are collected per source file in the order reported, see-also positions
// attach to the message reported last, and the batch is written out after
// the file (console lines, or records for the development environment).
// It keeps the error count and the maximal severity, from which the driver
// decides whether to go on and the program its exit code.
//
// One per compilation (Compilation::messages), used by the compiling thread
// only; no locking.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "commonTools/compilerOptions.h"
#include "commonTools/compilerSeverity.h"
#include "commonTools/textOutput.h"
#include "compiler/Support/message.h"
#include "compiler/compiler/compilerState.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

struct Replacement {
  syntax::shortCursor cursor;
  std::u16string text;
};

// One collected message.
struct Msg {
  Severity severity;  // as reported: a warning keeps warning here
  uint32_t code;
  syntax::shortCursor cursor;
  std::u16string text;
  std::vector<syntax::shortCursor> seeAlso;
  std::optional<Replacement> replacement;
};

// Kind of the exception raised after a system or internal error was
// recorded, to abandon the current work.
inline constexpr std::u16string_view fatalExceptionKind = u"messageMgr::fatalException";

class MessageManager {
 public:
  using FatalErrorHandler = std::function<Message(const std::exception_ptr&)>;
  // Receives each output message with its effective severity when the
  // options ask for the development environment's listing.
  using ListingSink = std::function<void(const Msg&, Severity)>;

  // The state gives the current options (warning settings, output limits,
  // the development environment's listing), the main source name and the
  // program tree's cursor; it outlives the manager.
  explicit MessageManager(const compilerState& state);
  MessageManager(const MessageManager&) = delete;
  MessageManager& operator=(const MessageManager&) = delete;

  // --- Reporting ---
  void errorAndContinue(const syntax::shortCursor& cursor, const Message& message);
  void errorAndContinueEx(const syntax::shortCursor& cursor, const Message& message,
                          const syntax::shortCursor& replacementCursor, std::u16string_view replacementText);
  void warning(const syntax::shortCursor& cursor, const Message& message);
  void warningEx(const syntax::shortCursor& cursor, const Message& message,
                 const syntax::shortCursor& replacementCursor, std::u16string_view replacementText);
  void information(const syntax::shortCursor& cursor, const Message& message);
  void addMessage(const syntax::shortCursor& cursor, Severity severity, const Message& message);
  void fatalErrorWithCursor(const syntax::shortCursor& cursor, const Message& message);
  [[noreturn]] void systemErrorWithCursor(const syntax::shortCursor& cursor, const Message& message,
                                          std::source_location where = std::source_location::current());
  [[noreturn]] void systemError(const Message& message, std::source_location where = std::source_location::current());
  // The compiler's two option callbacks.
  void invalidOptionError(const std::optional<syntax::shortCursor>& cursor, std::u16string_view optionText);
  void invalidOptionValueError(const std::optional<syntax::shortCursor>& cursor, std::u16string_view valueText,
                               std::u16string_view optionText, bool isUnexpected);
  // "Class::predicate: text" as notImplemented (998), an error.
  void notImplemented(std::u16string_view className, std::u16string_view predicateName,
                      const syntax::shortCursor& cursor, std::u16string_view text);
  // Records a fatal internal error with text itself as the message text and
  // raises the fatal exception (extra value "message" = text).
  [[noreturn]] void internalError(const syntax::shortCursor& cursor, std::u16string_view text,
                                  std::source_location where = std::source_location::current());
  void seeAlso(const syntax::shortCursor& cursor);

  // --- State ---
  uint32_t errorCount() const { return errorCount_; }
  Severity getMaximalSeverity() const { return maxSeverity_; }
  Severity setMaximalSeverity(Severity severity);
  void updateMaximalSeverity(Severity severity) { maxSeverity_ = maxSeverity(maxSeverity_, severity); }
  bool toBeContinue() const { return maxSeverity_ <= Severity::warning; }
  bool toBeContinue_ifNoExtraErrors(uint32_t count) const { return toBeContinue() || errorCount_ == count; }
  // Succeeds (true) unless the maximal severity is fatalError.
  bool failIfFatalError() const { return maxSeverity_ != Severity::fatalError; }
  // Succeeds (true) unless the maximal severity is exactly error: after a
  // fatal error it succeeds too, so a caller tests failIfFatalError first.
  bool failIfError() const { return maxSeverity_ != Severity::error; }
  static bool isError(Severity s) { return s == Severity::error || s == Severity::fatalError; }
  void fatalErrorHandler(FatalErrorHandler handler) { fatalErrorHandler_ = std::move(handler); }
  void listingSink(ListingSink sink) { listingSink_ = std::move(sink); }

  // --- Output ---
  // Writes and removes every collected message, in reporting order; resets
  // the per-file counters (not the maximal severity).
  void displayMessagesAndClear(TextOutput& stream, const CompilerOptions& options);
  void flush();
  const std::vector<Msg>& collected() const { return msgs_; }

  // --- Exceptions ---
  // An exception that escaped the phases becomes a fatal message: a file
  // error when it names "Filename" and "ErrorDescription", else the fatal
  // error handler's message. Never raises.
  void exceptionHandler(const std::exception_ptr& exception);
  static std::u16string exception2string(const std::exception_ptr& exception);

 private:
  void add(const syntax::shortCursor& cursor, Severity severity, const Message& message,
           std::optional<Replacement> replacement = std::nullopt);
  void addRecord(Msg record);
  void displayMessage(const Msg& msg, TextOutput& stream, const CompilerOptions& options);
  Severity effectiveSeverity(Severity stored, uint32_t code) const;

  const compilerState& state_;
  std::vector<Msg> msgs_;
  std::optional<Msg> current_;
  std::vector<syntax::shortCursor> currentSeeAlso_;
  Severity maxSeverity_ = Severity::information;
  uint32_t reportedErrors_ = 0;
  uint32_t reportedWarnings_ = 0;
  uint32_t errorCount_ = 0;
  FatalErrorHandler fatalErrorHandler_;
  ListingSink listingSink_;
};

}  // namespace zrk::compiler
