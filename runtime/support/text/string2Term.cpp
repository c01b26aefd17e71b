#include "runtime/support/text/string2Term.h"

#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/streams/readSources.h"
#include "runtime/support/streams/withoutRaising.h"
#include "runtime/support/text/readingSteps.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using descriptors::Term;

constexpr uintptr_t fromStringContext = 6;

bool tryRead(const typeLibrary* type, const char16_t* text, void** out) {
  return ZRK::Kernel::inProfileContext(fromStringContext, 0, [&] {
    std::optional<Term> term = tryTermFromString(type, text);
    if (term) *out = reinterpret_cast<void*>(*term);
    return term.has_value();
  });
}

}  // namespace

bool string2Term_internal(const typeLibrary* type, std::u16string_view text, bool raise, Term* out) {
  StringSource source(text);
  RInputStreamImpl stream = source.stream();
  const typeDescriptor* d = type->descriptor();
  if (!d->methods()->fromTextStream(d, &stream, type, raise, out)) return false;
  char16_t c;
  if (!input::skipWhite(&stream, false, &c)) return true;
  return text::invalidText(type, {&c, 1}, raise);
}

Term termFromString(const typeLibrary* type, std::u16string_view text) {
  Term term = 0;
  string2Term_internal(type, text, true, &term);
  return term;
}

std::optional<Term> tryTermFromString(const typeLibrary* type, std::u16string_view text) {
  Term term = 0;
  if (!withoutRaising([&] { return string2Term_internal(type, text, false, &term); })) return std::nullopt;
  return term;
}

void string2Term(const typeLibrary* type, const char16_t* text, void** out) {
  *out = reinterpret_cast<void*>(
      ZRK::Kernel::inProfileContext(fromStringContext, 0, [&] { return termFromString(type, text); }));
}

#if defined(ZRK_X86)
void tryString2Term(const typeLibrary* type, const char16_t* text, void** out) {
  // Nothing of this frame needs cleaning up: Run_Fail leaves it.
  if (!tryRead(type, text, out)) ZRK::Kernel::Run_Fail();
}
#else
bool tryString2Term(const typeLibrary* type, const char16_t* text, void** out) { return tryRead(type, text, out); }
#endif

char16_t getSharpSequenceEndBound(char16_t c) {
  switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return c;
  }
}

bool isDisabledAsSharpSequenceBegin(char16_t c) {
  switch (c) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u' ':
    case u',':
    case u'.':
    case u';':
    case u'_':
    case 160:
      return true;
    default:
      return ZRK::Kernel::IsCharAlphaNumerical(c);
  }
}

}  // namespace ZRK::RunTime
