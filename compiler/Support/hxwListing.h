// The listing for the development environment ("HXWLISTING"): instead of
// console lines, every message, compiled module, included file and
// requires directive, the command line and the run's statistics become
// facts of the fact database compilerOutput, saved at the end of the run
// in the run time's fact text form (the development environment consults
// the file with the run time's reader):
//
//   module(string FileName)
//   error(c7 Where, unsigned Number, string Text, c7* SeeAlso)
//   fatal(...), warning(...)          the same arguments as error
//   information(c7 Where, unsigned Number, string Text)
//   include(c7 Where, string FileName, boolean IsBinary)
//   requires2(c7 Where, string Package, string* Alternatives, string MainSource)
//   statistics(unsigned TotalLines, unsigned ElapsedMilliseconds)   at most one
//   anyTerm(string TermText)
//   error2(c7, unsigned, string, c7*, c7 ReplaceWhere, string ReplacementText), warning2(...)
//
// c7(FileName, StartLine, StartColumn, EndLine, EndColumn) is a position;
// a position outside any source file is c7("", 0, 0, 0, 0). Facts are
// saved in this order, each fact's entries in the order they were added.
//
// One per compilation; the compiling thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commonTools/compilerSeverity.h"
#include "commonTools/factDatabaseText.h"
#include "compiler/Support/messageMgr.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class hxwListing {
 public:
  hxwListing();

  void setModule(std::u16string_view fileName);
  void setInformation(const syntax::shortCursor& at, uint32_t number, std::u16string_view text);
  void setError(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                const std::vector<syntax::shortCursor>& seeAlso);
  void setWarning(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                  const std::vector<syntax::shortCursor>& seeAlso);
  void setFatal(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                const std::vector<syntax::shortCursor>& seeAlso);
  // With an empty replacement text these are setError / setWarning.
  void setErrorEx(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                  const std::vector<syntax::shortCursor>& seeAlso, const syntax::shortCursor& replaceAt,
                  std::u16string_view replacement);
  void setWarningEx(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                    const std::vector<syntax::shortCursor>& seeAlso, const syntax::shortCursor& replaceAt,
                    std::u16string_view replacement);
  // Adds nothing for a position outside any source file.
  void setInclude(const syntax::shortCursor& at, std::u16string_view fileName, bool isBinary);
  void setRequires(std::u16string_view mainSource, const syntax::shortCursor& at, std::u16string_view package,
                   const std::vector<std::u16string>& alternatives);
  void setAnyTerm(std::u16string_view text);
  // The command line as the text of the term opt(CommandLine).
  void setCommandLine(std::u16string_view commandLine);
  // Replaces the statistics fact.
  void setStatistics(uint32_t totalLines, uint32_t elapsedMilliseconds);

  // One message as the message manager outputs it, by its effective
  // severity: information, error (error2 with a replacement), warning
  // (warning2 with a replacement) or fatal.
  void record(const Msg& message, Severity effective);

  // The saved text of the facts held.
  std::u16string text() const { return facts_.text(); }
  void clear() { facts_.retractAll(); }
  // Asserts the facts of a saved text after those held.
  void consult(std::u16string_view text) { facts_.consult(text); }

 private:
  using Term = FactDatabaseText::Term;
  Term position(const syntax::shortCursor& at);
  Term positions(const std::vector<syntax::shortCursor>& cursors);
  void message(uint32_t fact, const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
               const std::vector<syntax::shortCursor>& seeAlso);
  void messageEx(uint32_t plain, uint32_t withReplacement, const syntax::shortCursor& at, uint32_t number,
                 std::u16string_view text, const std::vector<syntax::shortCursor>& seeAlso,
                 const syntax::shortCursor& replaceAt, std::u16string_view replacement);

  FactDatabaseText facts_;
  const ZRK::RunTime::typeLibrary* position_;  // c7
  const ZRK::RunTime::typeLibrary* command_;   // opt
};

// Writes text (a saved listing) to the file name (double quotes removed)
// as UTF-16 with a byte-order mark: first to a temporary name beside it,
// which then replaces the file, so that a reader never finds a half-written
// listing. Fails (false) with errorDescription set when either step fails;
// the file is then left as it was.
bool writeListingFile(std::u16string_view name, std::u16string_view text, std::u16string& errorDescription);
// The listing file's name: the option's text without its double quotes.
std::u16string listingFileName(std::u16string_view option);

}  // namespace zrk::compiler
