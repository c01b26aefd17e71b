#include "projectStorage/projectKeepsImpl/environmentTerms.h"

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/languageBoolean.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

#if defined(ZRK_X86)
#include "runtime/kernel/trapInfo.h"
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ide::storage {

using namespace ZRK::RunTime::builder;
using ZRK::RunTime::typeLibrary;
using namespace zrk::exceptionDomains;
using namespace zrk::bookmarkDomains;

// The domains as the run time sees them, in declaration order.
struct environmentTerms::domains {
  DescriptorBuilder image;
  const ZRK::RunTime::scopeDescriptor* core = image.scope(u"core");
  const ZRK::RunTime::scopeDescriptor* exception = image.scope(u"exception", {.isInterface = true});
  const ZRK::RunTime::scopeDescriptor* bookmark = image.scope(u"bookmark", {.isInterface = true});
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* unsigned32 = image.unsignedLibrary(4);
  const typeLibrary* unsigned64 = image.unsignedLibrary(8);
  const typeLibrary* integer = image.integerLibrary(4);
  const typeLibrary* strings = image.listOf(string);
  const typeLibrary* boolean = image.library(image.enumerationType(u"boolean", nullptr, {u"false", u"true"}));
  const typeLibrary* cursor = image.library(image.compoundType(
      u"sourceCursor", core,
      {{u"sourceCursor", {staticType(string), staticType(unsigned32), staticType(unsigned32)}}}));
  const typeLibrary* generalKind = image.library(
      image.enumerationType(u"generalExceptionKind", exception, {u"unspecified_exception", u"zarnik_exception"}));
  const typeLibrary* response = image.library(image.compoundType(
      u"exceptionResponse", exception, {{u"action", {staticType(string)}}, {u"continue"}, {u"break"}}));
  const typeLibrary* kind =
      image.library(image.compoundType(u"bookmarkKind", bookmark, {{u"bp", {staticType(boolean)}}, {u"bm"}}));
  const typeLibrary* bookmarkCursor = image.library(
      image.compoundType(u"bookmarkCursor", bookmark,
                         {{u"cursNormal", {staticType(cursor)}}, {u"cursSymbol", {staticType(strings), staticType(integer)}}}));
  const typeLibrary* memoryClass = image.library(
      image.compoundType(u"memoryClass", bookmark, {{u"pure", {staticType(unsigned32)}}, {u"fact", {staticType(string)}}}));
  const typeLibrary* address = image.library(image.compoundType(
      u"bookmarkAddress", bookmark,
      {{u"src", {staticType(string), staticType(bookmarkCursor)}},
       {u"asm", {staticType(unsigned64), staticType(string)}},
       {u"mem", {staticType(unsigned64), staticType(unsigned32), staticType(memoryClass)}}}));
};

namespace {

std::u16string textOf(const typeLibrary* type, Term term) { return ZRK::RunTime::termToString(type, term); }

Term unsignedTerm(uint32_t value) { return value; }
Term integerTerm(int32_t value) { return static_cast<uint32_t>(value); }

// The functor index of a compound term, and its argument n.
uint32_t functorIndexOf(const typeLibrary* type, Term term) {
  return type->descriptor()->functorOfTerm(term)->functorIndex();
}
Term argumentOf(const typeLibrary* type, Term term, uint32_t n) {
  return type->descriptor()->functorOfTerm(term)->getNthArgument(term, type, n);
}
std::u16string stringOf(Term term) { return reinterpret_cast<const char16_t*>(term); }

Term cursorTerm(const typeLibrary* type, const zrk::sourceCursor& cursor) {
  return compoundTerm(type, 0,
                      {stringTerm(cursor.fileName), unsignedTerm(cursor.line), unsignedTerm(cursor.position)});
}

// The list's cells are made from a collected array of its elements, so
// that the collector sees every element until the list holds it.
Term stringListTerm(std::span<const std::u16string> texts) {
  auto* elements = static_cast<Term*>(ZRK::Kernel::AllocHeap((texts.size() + 1) * sizeof(Term)));
  for (size_t i = 0; i < texts.size(); ++i) elements[i] = stringTerm(texts[i]);
  return listTerm(std::span<const Term>(elements, texts.size()));
}

std::vector<std::u16string> stringsOf(Term list) {
  std::vector<std::u16string> texts;
  for (auto* cell = reinterpret_cast<const ZRK::Kernel::ListCell*>(list); reinterpret_cast<Term>(cell) != 1;
       cell = cell->tail)
    texts.push_back(stringOf(reinterpret_cast<Term>(cell->head)));
  return texts;
}

// The term of the text, raising the reader's error as a C++ exception in
// both builds: in the 32-bit build a raise would unwind to a trap record
// past this library's frames without their destructors, so the reading
// runs under a trap record of its own and what it caught is thrown here.
Term termOrRaise(const typeLibrary* type, std::u16string_view text) {
  if (auto term = ZRK::RunTime::tryTermFromString(type, text)) return *term;
#if defined(ZRK_X86)
  struct Reading {
    const typeLibrary* type;
    std::u16string_view text;
  } reading{type, text};
  auto* trap = ZRK::Kernel::zrkKernel_runTrapped(
      [](const void* r) {
        auto* read = static_cast<const Reading*>(r);
        ZRK::RunTime::termFromString(read->type, read->text);
      },
      &reading);
  const char16_t* description = trap ? trap->methods->getDescription(trap) : nullptr;
  throw ZRK::Kernel::RunTimeErrorException(trap ? static_cast<unsigned>(trap->errorCode) : 0,
                                           description ? description : u"");
#else
  return ZRK::RunTime::termFromString(type, text);
#endif
}

}  // namespace

environmentTerms::environmentTerms() : domains_(std::make_unique<domains>()) {}
environmentTerms::~environmentTerms() = default;

std::u16string environmentTerms::cursorText(const zrk::sourceCursor& cursor) const {
  return textOf(domains_->cursor, cursorTerm(domains_->cursor, cursor));
}

std::optional<zrk::sourceCursor> environmentTerms::tryCursor(std::u16string_view text) const {
  const typeLibrary* type = domains_->cursor;
  auto term = ZRK::RunTime::tryTermFromString(type, text);
  if (!term) return std::nullopt;
  return zrk::sourceCursor{stringOf(argumentOf(type, *term, 0)), static_cast<uint32_t>(argumentOf(type, *term, 1)),
                           static_cast<uint32_t>(argumentOf(type, *term, 2))};
}

std::u16string environmentTerms::generalKindText(generalExceptionKind kind) const {
  return textOf(domains_->generalKind, static_cast<Term>(kind) + 1);
}

std::optional<generalExceptionKind> environmentTerms::tryGeneralKind(std::u16string_view text) const {
  auto term = ZRK::RunTime::tryTermFromString(domains_->generalKind, text);
  if (!term) return std::nullopt;
  return static_cast<generalExceptionKind>(*term - 1);
}

std::u16string environmentTerms::responseText(const exceptionResponse& response) const {
  const typeLibrary* type = domains_->response;
  if (auto* a = std::get_if<action>(&response)) return textOf(type, compoundTerm(type, 0, {stringTerm(a->text)}));
  return textOf(type, compoundTerm(type, static_cast<uint32_t>(response.index())));
}

std::optional<exceptionResponse> environmentTerms::tryResponse(std::u16string_view text) const {
  const typeLibrary* type = domains_->response;
  auto term = ZRK::RunTime::tryTermFromString(type, text);
  if (!term) return std::nullopt;
  switch (functorIndexOf(type, *term)) {
    case 0: return action{stringOf(argumentOf(type, *term, 0))};
    case 1: return continue_{};
    default: return break_{};
  }
}

std::u16string environmentTerms::stringListText(std::span<const std::u16string> texts) const {
  return textOf(domains_->strings, stringListTerm(texts));
}

std::vector<std::u16string> environmentTerms::stringList(std::u16string_view text) const {
  return stringsOf(termOrRaise(domains_->strings, text));
}

std::u16string environmentTerms::kindText(const bookmarkKind& kind) const {
  const typeLibrary* type = domains_->kind;
  if (auto* breakpoint = std::get_if<bp>(&kind))
    return textOf(type, compoundTerm(type, 0, {ZRK::RunTime::languageBoolean(breakpoint->hard)}));
  return textOf(type, compoundTerm(type, 1));
}

std::u16string environmentTerms::addressText(const bookmarkAddress& address) const {
  const domains& d = *domains_;
  Term term = 0;
  if (auto* source = std::get_if<src>(&address)) {
    Term cursor = 0;
    if (auto* normal = std::get_if<cursNormal>(&source->cursor))
      cursor = compoundTerm(d.bookmarkCursor, 0, {cursorTerm(d.cursor, normal->cursor)});
    else {
      auto& symbol = std::get<cursSymbol>(source->cursor);
      cursor = compoundTerm(d.bookmarkCursor, 1, {stringListTerm(symbol.symbol), integerTerm(symbol.offset)});
    }
    term = compoundTerm(d.address, 0, {stringTerm(source->module), cursor});
  } else if (auto* code = std::get_if<asm_>(&address)) {
    term = compoundTerm(d.address, 1, {unsigned64Term(code->codeAddress), stringTerm(code->context)});
  } else {
    auto& data = std::get<mem>(address);
    Term memoryClass = 0;
    if (auto* plain = std::get_if<pure>(&data.memClass))
      memoryClass = compoundTerm(d.memoryClass, 0, {unsignedTerm(plain->size)});
    else
      memoryClass = compoundTerm(d.memoryClass, 1, {stringTerm(std::get<fact>(data.memClass).factName)});
    term = compoundTerm(d.address, 2, {unsigned64Term(data.dataAddress), unsignedTerm(data.type), memoryClass});
  }
  return textOf(d.address, term);
}

}  // namespace ide::storage
