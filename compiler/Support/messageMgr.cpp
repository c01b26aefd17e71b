#include "compiler/Support/messageMgr.h"

#include <algorithm>

#include "compiler/Support/consoleMessage.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/api/basicTypes.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/ustring.h"

namespace zrk::compiler {

MessageManager::MessageManager(const compilerState& state)
    : state_(state),
      fatalErrorHandler_([](const std::exception_ptr&) {
        return message(MessageKind::internalError, {u"Fatal error, but no fatal error handler"});
      }) {}

Severity MessageManager::effectiveSeverity(Severity stored, uint32_t code) const {
  if (stored != Severity::warning) return stored;
  return state_.options().getWarningKind(code);
}

void MessageManager::addRecord(Msg record) {
  Severity effective = effectiveSeverity(record.severity, record.code);
  if (isError(effective)) ++errorCount_;
  maxSeverity_ = maxSeverity(maxSeverity_, effective);
  flush();
  current_ = std::move(record);
}

void MessageManager::add(const syntax::shortCursor& cursor, Severity severity, const Message& message,
                         std::optional<Replacement> replacement) {
  auto [code, text] =
      messageFormatter::getMessageDescription(message, {state_.options().isHxwlisting(), state_.mainSourceName()});
  addRecord(Msg{severity, code, cursor, std::move(text), {}, std::move(replacement)});
}

namespace {
std::optional<Replacement> replacementIfAny(const syntax::shortCursor& cursor, std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  return Replacement{cursor, std::u16string(text)};
}
}  // namespace

void MessageManager::errorAndContinue(const syntax::shortCursor& c, const Message& m) { add(c, Severity::error, m); }
void MessageManager::errorAndContinueEx(const syntax::shortCursor& c, const Message& m, const syntax::shortCursor& rc,
                                        std::u16string_view rt) {
  add(c, Severity::error, m, replacementIfAny(rc, rt));
}
void MessageManager::warning(const syntax::shortCursor& c, const Message& m) { add(c, Severity::warning, m); }
void MessageManager::warningEx(const syntax::shortCursor& c, const Message& m, const syntax::shortCursor& rc,
                               std::u16string_view rt) {
  add(c, Severity::warning, m, replacementIfAny(rc, rt));
}
void MessageManager::information(const syntax::shortCursor& c, const Message& m) { add(c, Severity::information, m); }
void MessageManager::addMessage(const syntax::shortCursor& c, Severity s, const Message& m) { add(c, s, m); }
void MessageManager::fatalErrorWithCursor(const syntax::shortCursor& c, const Message& m) {
  add(c, Severity::fatalError, m);
}

void MessageManager::systemErrorWithCursor(const syntax::shortCursor& c, const Message& m, std::source_location where) {
  add(c, Severity::fatalError, m);
  throw Exception(std::u16string(fatalExceptionKind), u"Fatal error during compilation", where);
}

void MessageManager::systemError(const Message& m, std::source_location where) {
  systemErrorWithCursor(state_.programTreeCursor(), m, where);
}

void MessageManager::invalidOptionError(const std::optional<syntax::shortCursor>& cursor,
                                        std::u16string_view optionText) {
  errorAndContinue(cursor.value_or(basicTypes::predefinedShortCursor),
                   message(MessageKind::invalidOption, {std::u16string(optionText)}));
}

void MessageManager::invalidOptionValueError(const std::optional<syntax::shortCursor>& cursor,
                                             std::u16string_view valueText, std::u16string_view optionText,
                                             bool isUnexpected) {
  MessageKind kind = isUnexpected ? MessageKind::invalidOptionUnexpectedValue : MessageKind::invalidOptionWrongValue;
  errorAndContinue(cursor.value_or(basicTypes::predefinedShortCursor),
                   message(kind, {std::u16string(valueText), std::u16string(optionText)}));
}

void MessageManager::notImplemented(std::u16string_view className, std::u16string_view predicateName,
                                    const syntax::shortCursor& cursor, std::u16string_view text) {
  errorAndContinue(cursor, message(MessageKind::notImplemented,
                                   {zrk::format(u"%s::%s: %s", className, predicateName, text)}));
}

void MessageManager::internalError(const syntax::shortCursor& cursor, std::u16string_view text,
                                   std::source_location where) {
  uint32_t code = messageFormatter::row(MessageKind::internalError).number;
  addRecord(Msg{Severity::fatalError, code, cursor, std::u16string(text), {}, std::nullopt});
  throw Exception(std::u16string(fatalExceptionKind), u"Fatal error during compilation", where)
      .with(u"message", text);
}

void MessageManager::seeAlso(const syntax::shortCursor& cursor) {
  if (basicTypes::isPredefinedCursor(cursor)) return;
  if (current_ && current_->cursor == cursor) return;
  if (std::find(currentSeeAlso_.begin(), currentSeeAlso_.end(), cursor) != currentSeeAlso_.end()) return;
  currentSeeAlso_.push_back(cursor);
}

Severity MessageManager::setMaximalSeverity(Severity severity) {
  Severity old = maxSeverity_;
  maxSeverity_ = severity;
  return old;
}

void MessageManager::flush() {
  if (!current_) return;
  current_->seeAlso = std::move(currentSeeAlso_);
  currentSeeAlso_.clear();
  msgs_.push_back(std::move(*current_));
  current_.reset();
}

void MessageManager::displayMessagesAndClear(TextOutput& stream, const CompilerOptions& options) {
  flush();
  std::vector<Msg> batch = std::move(msgs_);
  msgs_.clear();
  for (const Msg& msg : batch) displayMessage(msg, stream, options);
  reportedErrors_ = reportedWarnings_ = errorCount_ = 0;
}

void MessageManager::displayMessage(const Msg& msg, TextOutput& stream, const CompilerOptions& options) {
  Severity effective = effectiveSeverity(msg.severity, msg.code);
  if (effective == Severity::skipMessage) return;
  const CompilerOptions& current = state_.options();
  if (effective == Severity::error) {
    if (reportedErrors_ >= current.maxErrors()) return;
    ++reportedErrors_;
  } else if (effective == Severity::warning) {
    if (reportedWarnings_ >= current.maxWarnings()) return;
    ++reportedWarnings_;
  }
  if (options.isHxwlisting()) {
    if (listingSink_) listingSink_(msg, effective);
  } else if (!options.isListingNone()) {
    writeConsoleMessage(msg, effective, stream, options);
  }
}

void MessageManager::exceptionHandler(const std::exception_ptr& exception) {
  if (!exception) return;
  std::optional<Message> fileError;
  try {
    std::rethrow_exception(exception);
  } catch (const Exception& e) {
    auto fileName = e.extra(extraName::fileName);
    auto description = e.extra(extraName::errorDescription);
    if (fileName && description)
      fileError = message(MessageKind::fileError, {std::u16string(*fileName), u"Open", std::u16string(*description)});
  } catch (...) {
  }
  try {
    add(basicTypes::predefinedShortCursor, Severity::fatalError,
        fileError ? *fileError : fatalErrorHandler_(exception));
  } catch (...) {
    // The handler itself failed: still record that the file ended fatally.
    add(basicTypes::predefinedShortCursor, Severity::fatalError,
        message(MessageKind::internalError, {u"Fatal error, but no fatal error handler"}));
  }
}

std::u16string MessageManager::exception2string(const std::exception_ptr& exception) {
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const Exception& e) {
    std::u16string text = e.kind();
    for (const auto& [name, value] : e.extras()) text += u"\n" + name + u" = " + value;
    text += zrk::format(u"\nRaised at %s(%u)", e.position().file, e.position().line);
    return text;
  } catch (const std::exception& e) {
    return fromUtf8Lossy(e.what());
  } catch (...) {
  }
  return u"Unknown exception";
}

}  // namespace zrk::compiler
