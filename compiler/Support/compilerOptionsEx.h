// The compiler's own options object: the option model with the listing for
// the development environment behind it. Made once per run by the
// start-up; copies of it (the options saved around a source file) share
// the one listing.
#pragma once

#include <memory>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "commonTools/textOutput.h"
#include "compiler/Support/hxwListing.h"
#include "compiler/Support/messageMgr.h"

namespace zrk::compiler {

class compilerOptionsEx : public CompilerOptions {
 public:
  // Records the command line in the listing (anyTerm with the text of
  // opt(CommandLine)), then parses it with the message manager's two
  // option callbacks. errors receives the message of a listing that cannot
  // be written (standard error); messages and errors outlive the object.
  static std::shared_ptr<compilerOptionsEx> _parseCommandLine(std::u16string_view commandLine,
                                                              MessageManager& messages, TextOutput& errors);

  hxwListing& listing() { return *listing_; }
  // Records a module whose compilation starts.
  void hxwListing_setModule(std::u16string_view fileName) override;
  // Records an included file (nothing at a position outside any file).
  void hxwListing_setInclude(const syntax::shortCursor& at, std::u16string_view fileName, bool isBinary) override;
  // Keeps the run's statistics for the listing.
  void setStatistics(uint32_t totalLines, uint32_t elapsedMilliseconds) override;
  // With a listing file named: writes every fact recorded in the run to it
  // (atomically, replacing the file). A file that cannot be written turns
  // the listing off and is reported as fileError(name, "HxwLising save",
  // reason): recorded as a fatal message and written to the error stream.
  // In every case the facts are removed. Never fails, never raises.
  void hxwListing_save() override;

 private:
  compilerOptionsEx(CompilerOptions base, MessageManager& messages, TextOutput& errors);

  std::shared_ptr<hxwListing> listing_;
  MessageManager* messages_;
  TextOutput* errors_;
};

// Removes the listing file a previous run left, so that a run that ends
// before its save leaves no listing to be mistaken for its own.
void removeStaleListing(const CompilerOptions& options);

}  // namespace zrk::compiler
