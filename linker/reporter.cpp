#include "linker/reporter.h"

#include <cerrno>
#include <cstring>

#include "platform/consoleControl.h"

namespace zrk::link {

Reporter::Reporter(OutputWriters& writers, std::u16string buildText)
    : writers_(writers), buildText_(std::move(buildText)) {}

std::u16string Reporter::formatMessage(MessageKey key, std::initializer_list<FormatArg> args) const {
  if (quiet_ && (key.number == 2501 || key.number == 2502)) return {};
  std::optional<std::u16string_view> text = messageText(key);
  if (!text) text = messageText(2503);
  return formatWide(*text, args);
}

void Reporter::send(Writer writer, std::u16string_view text) {
  if (text.empty()) return;
  if (writers_.write(writer, text)) return;
  // The report file cannot be created: say so where the banner goes.
  int code = errno;
  messageWriter_ = Writer::standardOutput;
  std::u16string name = writers_.reportFileName();
  writers_.setReportFileName({});
  fatal(2505, {name, code, std::string(std::strerror(code)), code});
}

void Reporter::printBanner() {
  if (!bannerOn_) return;
  send(Writer::standardOutput, formatMessage(2501, {u"7.5", u"Windows 32", buildText_}));
}

void Reporter::print(MessageKey key, std::initializer_list<FormatArg> args) {
  if (errorCount_ == 0 && warningCount_ == 0) printBanner();
  send(messageWriter_, formatMessage(key, args));
}

void Reporter::fatal(MessageKey key, std::initializer_list<FormatArg> args) {
  print(key, args);
  ++errorCount_;
  throw LinkStop{1};
}

void Reporter::error(MessageKey key, std::initializer_list<FormatArg> args) {
  print(key, args);
  ++errorCount_;
}

void Reporter::warning(MessageKey key, std::initializer_list<FormatArg> args) {
  print(key, args);
  ++warningCount_;
}

void Reporter::printUsage() {
  std::u16string text = formatWide(*messageText(2501), {u"7.5", u"Windows 32", buildText_});
  for (std::u16string_view line : usageLines) {
    text += line;
    text += u'\n';
  }
  send(messageWriter_, text);
}

void Reporter::pollInterrupt() {
  if (zrk::platform::consoleControl::requestCount() == 0) return;
  error(2502, {});
  throw LinkStop{2};
}

void Reporter::reportCrash() { writers_.write(Writer::standardError, u"Cannot execute Zarnik Link Editor\n"); }

}  // namespace zrk::link
