#include "compiler/Support/hxwListing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "compiler/api/basicTypes.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "runtime/support/text/toString.h"

namespace zrk::compiler {

using namespace ZRK::RunTime::builder;

namespace {

// Fact indexes, in declaration order.
enum : uint32_t {
  moduleFact, errorFact, fatalFact, warningFact, informationFact, includeFact, requires2Fact, statisticsFact,
  anyTermFact, error2Fact, warning2Fact
};

Term word(uint32_t n) { return static_cast<Term>(n); }

}  // namespace

hxwListing::hxwListing() {
  DescriptorBuilder& t = facts_.types();
  const ZRK::RunTime::typeLibrary* string = t.stringLibrary();
  const ZRK::RunTime::typeLibrary* number = t.unsignedLibrary();
  const ZRK::RunTime::scopeDescriptor* scope = t.scope(u"compilerMessage");
  position_ = t.library(t.structureType(
      u"compCursor", scope,
      {u"c7", {staticType(string), staticType(number), staticType(number), staticType(number), staticType(number)}}));
  command_ = t.library(t.structureType(u"opt", t.scope(u"compilerOptionsEx"), {u"opt", {staticType(string)}}));
  ArgumentType text = staticType(string), unsignedNumber = staticType(number), where = staticType(position_),
               seeAlso = staticType(t.listOf(position_)), boolean = staticType(facts_.booleanLibrary()),
               texts = staticType(t.listOf(string));
  using F = FactDatabaseText;
  facts_.declare(u"compilerOptionsEx", u"compilerOutput",
                 {F::fact(u"module", {text}),
                  F::fact(u"error", {where, unsignedNumber, text, seeAlso}),
                  F::fact(u"fatal", {where, unsignedNumber, text, seeAlso}),
                  F::fact(u"warning", {where, unsignedNumber, text, seeAlso}),
                  F::fact(u"information", {where, unsignedNumber, text}),
                  F::fact(u"include", {where, text, boolean}),
                  F::fact(u"requires2", {where, text, texts, text}),
                  F::fact(u"statistics", {unsignedNumber, unsignedNumber}),
                  F::fact(u"anyTerm", {text}),
                  F::fact(u"error2", {where, unsignedNumber, text, seeAlso, where, text}),
                  F::fact(u"warning2", {where, unsignedNumber, text, seeAlso, where, text})});
}

Term hxwListing::position(const syntax::shortCursor& at) {
  if (!at.file || at == basicTypes::predefinedShortCursor)
    return structureTerm(position_, {stringTerm(u""), word(0), word(0), word(0), word(0)});
  return structureTerm(position_, {stringTerm(at.file->fileName()), word(syntax::lineOf(at.start)),
                                   word(syntax::columnOf(at.start)), word(syntax::lineOf(at.end)),
                                   word(syntax::columnOf(at.end))});
}

Term hxwListing::positions(const std::vector<syntax::shortCursor>& cursors) {
  // Built from the back, so each cell is made after its tail; every term
  // stays on the stack or in the cells while the list grows.
  Term list = 1;
  for (auto it = cursors.rbegin(); it != cursors.rend(); ++it) {
    Term head = position(*it);
    Term cell[] = {head};
    Term tail = list;
    list = listTerm(std::span<const Term>(cell, 1));
    reinterpret_cast<Term*>(list)[1] = tail;
  }
  return list;
}

void hxwListing::setModule(std::u16string_view fileName) { facts_.assertZ(moduleFact, {stringTerm(fileName)}); }

void hxwListing::setInformation(const syntax::shortCursor& at, uint32_t number, std::u16string_view text) {
  facts_.assertZ(informationFact, {position(at), word(number), stringTerm(text)});
}

void hxwListing::message(uint32_t fact, const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                         const std::vector<syntax::shortCursor>& seeAlso) {
  facts_.assertZ(fact, {position(at), word(number), stringTerm(text), positions(seeAlso)});
}

void hxwListing::setError(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                          const std::vector<syntax::shortCursor>& seeAlso) {
  message(errorFact, at, number, text, seeAlso);
}

void hxwListing::setWarning(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                            const std::vector<syntax::shortCursor>& seeAlso) {
  message(warningFact, at, number, text, seeAlso);
}

void hxwListing::setFatal(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                          const std::vector<syntax::shortCursor>& seeAlso) {
  message(fatalFact, at, number, text, seeAlso);
}

void hxwListing::messageEx(uint32_t plain, uint32_t withReplacement, const syntax::shortCursor& at, uint32_t number,
                           std::u16string_view text, const std::vector<syntax::shortCursor>& seeAlso,
                           const syntax::shortCursor& replaceAt, std::u16string_view replacement) {
  if (replacement.empty()) {
    message(plain, at, number, text, seeAlso);
    return;
  }
  facts_.assertZ(withReplacement, {position(at), word(number), stringTerm(text), positions(seeAlso),
                                   position(replaceAt), stringTerm(replacement)});
}

void hxwListing::setErrorEx(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                            const std::vector<syntax::shortCursor>& seeAlso, const syntax::shortCursor& replaceAt,
                            std::u16string_view replacement) {
  messageEx(errorFact, error2Fact, at, number, text, seeAlso, replaceAt, replacement);
}

void hxwListing::setWarningEx(const syntax::shortCursor& at, uint32_t number, std::u16string_view text,
                              const std::vector<syntax::shortCursor>& seeAlso, const syntax::shortCursor& replaceAt,
                              std::u16string_view replacement) {
  messageEx(warningFact, warning2Fact, at, number, text, seeAlso, replaceAt, replacement);
}

void hxwListing::setInclude(const syntax::shortCursor& at, std::u16string_view fileName, bool isBinary) {
  if (!at.file || at == basicTypes::predefinedShortCursor) return;
  facts_.assertZ(includeFact, {position(at), stringTerm(fileName), word(isBinary ? 2 : 1)});
}

void hxwListing::setRequires(std::u16string_view mainSource, const syntax::shortCursor& at,
                             std::u16string_view package, const std::vector<std::u16string>& alternatives) {
  Term list = 1;
  for (auto it = alternatives.rbegin(); it != alternatives.rend(); ++it) {
    Term cell[] = {stringTerm(*it)};
    Term tail = list;
    list = listTerm(std::span<const Term>(cell, 1));
    reinterpret_cast<Term*>(list)[1] = tail;
  }
  facts_.assertZ(requires2Fact, {position(at), stringTerm(package), list, stringTerm(mainSource)});
}

void hxwListing::setAnyTerm(std::u16string_view text) { facts_.assertZ(anyTermFact, {stringTerm(text)}); }

void hxwListing::setCommandLine(std::u16string_view commandLine) {
  Term term = structureTerm(command_, {stringTerm(commandLine)});
  setAnyTerm(ZRK::RunTime::termToString(command_, term));
}

void hxwListing::setStatistics(uint32_t totalLines, uint32_t elapsedMilliseconds) {
  facts_.retractAll(statisticsFact);
  facts_.assertZ(statisticsFact, {word(totalLines), word(elapsedMilliseconds)});
}

void hxwListing::record(const Msg& m, Severity effective) {
  syntax::shortCursor replaceAt = m.replacement ? m.replacement->cursor : basicTypes::predefinedShortCursor;
  std::u16string_view replacement = m.replacement ? std::u16string_view(m.replacement->text) : std::u16string_view{};
  switch (effective) {
    case Severity::information: setInformation(m.cursor, m.code, m.text); break;
    case Severity::warning: setWarningEx(m.cursor, m.code, m.text, m.seeAlso, replaceAt, replacement); break;
    case Severity::error: setErrorEx(m.cursor, m.code, m.text, m.seeAlso, replaceAt, replacement); break;
    case Severity::fatalError: setFatal(m.cursor, m.code, m.text, m.seeAlso); break;
    default: break;
  }
}

std::u16string listingFileName(std::u16string_view option) {
  std::u16string name;
  for (char16_t ch : option)
    if (ch != u'"') name += ch;
  return name;
}

bool writeListingFile(std::u16string_view name, std::u16string_view text, std::u16string& errorDescription) {
  std::string target = path::hostPath(name);
  std::string temporary = target + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    errorDescription = fromUtf8Lossy(std::strerror(errno));
    return false;
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int writeError = errno;
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    errorDescription = fromUtf8Lossy(std::strerror(written ? errno : writeError));
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace zrk::compiler
