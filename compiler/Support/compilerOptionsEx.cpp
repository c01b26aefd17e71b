#include "compiler/Support/compilerOptionsEx.h"

#include <cstdio>

#include "compiler/Support/messageFormatter.h"
#include "foundation/exception.h"
#include "foundation/path.h"

namespace zrk::compiler {

compilerOptionsEx::compilerOptionsEx(CompilerOptions base, MessageManager& messages, TextOutput& errors)
    : CompilerOptions(std::move(base)),
      listing_(std::make_shared<hxwListing>()),
      messages_(&messages),
      errors_(&errors) {}

std::shared_ptr<compilerOptionsEx> compilerOptionsEx::_parseCommandLine(std::u16string_view commandLine,
                                                                        MessageManager& messages,
                                                                        TextOutput& errors) {
  CompilerOptions base = CompilerOptions::initCallBack(
      messageFormatter::getMiniHelp,
      [&messages](const std::optional<syntax::shortCursor>& cursor, std::u16string_view text) {
        messages.invalidOptionError(cursor, text);
      },
      [&messages](const std::optional<syntax::shortCursor>& cursor, std::u16string_view value,
                  std::u16string_view keyword, bool unexpected) {
        messages.invalidOptionValueError(cursor, value, keyword, unexpected);
      });
  std::shared_ptr<compilerOptionsEx> options(new compilerOptionsEx(std::move(base), messages, errors));
  options->listing_->setCommandLine(commandLine);
  options->parse(commandLine);
  return options;
}

void compilerOptionsEx::hxwListing_setModule(std::u16string_view fileName) { listing_->setModule(fileName); }

void compilerOptionsEx::hxwListing_setInclude(const syntax::shortCursor& at, std::u16string_view fileName,
                                              bool isBinary) {
  listing_->setInclude(at, fileName, isBinary);
}

void compilerOptionsEx::setStatistics(uint32_t totalLines, uint32_t elapsedMilliseconds) {
  listing_->setStatistics(totalLines, elapsedMilliseconds);
}

void compilerOptionsEx::hxwListing_save() {
  if (isHxwlisting()) {
    std::u16string name = listingFileName(hxwlisting());
    std::u16string reason;
    if (!writeListingFile(name, listing_->text(), reason)) {
      // Later messages go to the console; the one of this failure is
      // recorded and, since no listing will carry it, written out at once.
      hxwlisting(u"");
      try {
        messages_->systemError(message(MessageKind::fileError, {name, u"HxwLising save", reason}));
      } catch (const Exception&) {
      }
      messages_->displayMessagesAndClear(*errors_, *this);
      errors_->flush();
    }
  }
  listing_->clear();
}

void removeStaleListing(const CompilerOptions& options) {
  if (options.isHxwlisting()) std::remove(path::hostPath(listingFileName(options.hxwlisting())).c_str());
}

}  // namespace zrk::compiler
