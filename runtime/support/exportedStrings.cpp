#include <cstring>
#include <string_view>

#include "platform/automationString.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/collectedResults.h"
#include "runtime/support/exportedForms.h"
#include "runtime/support/languageBoolean.h"
#include "runtime/support/stringFunctions.h"

namespace ZRK::RunTime::exported {

namespace {

// A new string of the text, under the strings' context.
template <typename Make>
const char16_t* newStringOf(Make make) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::string, 0, [&] { return newString(make()); });
}

// The characters of a BSTR, which may hold U+0000.
std::u16string_view bstrText(const char16_t* bstr) {
  if (bstr == nullptr) return {};
  return {bstr, zrk::platform::automationStringLength(bstr)};
}

bool found(std::optional<size_t> at, uint32_t* position) {
  if (at) *position = static_cast<uint32_t>(*at);
  return at.has_value();
}

}  // namespace

const char16_t* create(uint32_t n) {
  return newStringOf([&] { return RunTime::create(n); });
}

const char16_t* create(uint32_t n, const char16_t* fill) {
  return newStringOf([&] { return RunTime::create(n, fill); });
}

const char* create8(uint32_t n) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::string, 0,
                                       [&] { return newString8(RunTime::create8(n)); });
}

bool search(const char16_t* s, const char16_t* pattern, uint32_t* position) {
  return found(RunTime::search(s, pattern), position);
}

bool searchch(const char16_t* s, char16_t c, uint32_t* position) { return found(RunTime::searchch(s, c), position); }

bool searchBack(const char16_t* s, const char16_t* pattern, uint32_t* position) {
  return found(RunTime::searchBack(s, pattern), position);
}

uint32_t searchBackCh(const char16_t* s, char16_t c) { return static_cast<uint32_t>(RunTime::searchBackCh(s, c)); }

const char16_t* replace(const char16_t* s, const char16_t* find, const char16_t* replacement, int caseMode,
                        bool firstOnly, uint32_t* count) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::string, 0, [&] {
    Replaced r = RunTime::replace(s, find, replacement, caseMode, firstOnly);
    *count = static_cast<uint32_t>(r.count);
    return r.count == 0 ? s : newString(r.text);
  });
}

const char16_t* replace(const char16_t* s, const char16_t* find, const char16_t* replacement, int caseMode,
                        bool firstOnly) {
  uint32_t count;
  return replace(s, find, replacement, caseMode, firstOnly, &count);
}

const char16_t* trimFront(const char16_t* s) { return RunTime::trimFront(s).data(); }

const char16_t* trimLast(const char16_t* s) {
  std::u16string_view text(s);
  std::u16string_view kept = RunTime::trimLast(text);
  if (kept.size() == text.size()) return s;
  return newStringOf([&] { return kept; });
}

const char16_t* trimInner(const char16_t* s) {
  if (RunTime::trimFront(s).empty()) return s;
  return newStringOf([&] { return RunTime::trimInner(s); });
}

bool isAlpha(const char16_t* s) { return RunTime::isAlpha(s); }

int compareN(const char16_t* a, const char16_t* b, uint32_t n) { return RunTime::compareN(a, b, n); }

bool frontToken(const char16_t* s, const char16_t** token, const char16_t** rest) {
  auto front = RunTime::frontToken(s);
  if (!front) return false;
  *token = front->rest.empty() ? front->token.data() : newStringOf([&] { return front->token; });
  *rest = front->rest.data();
  return true;
}

token ZRK_STDCALL stringLexerGetNextToken(stringLexerState& state) { return RunTime::stringLexerGetNextToken(state); }

uintptr_t ZRK_STDCALL stringLexerTryMatch(stringLexerState& state, const char16_t* text) {
  return languageBoolean(RunTime::stringLexerTryMatch(state, text));
}

uint32_t getZarnikStringLength(const char16_t* bstr) {
  return static_cast<uint32_t>(RunTime::getZarnikStringLength(bstrText(bstr)));
}

void toString(const char16_t* bstr, char16_t* buffer) {
  std::u16string escaped = RunTime::toString(bstrText(bstr));
  std::memcpy(buffer, escaped.data(), escaped.size() * sizeof(char16_t));
}

char16_t* toBstr(const char16_t* s) {
  std::u16string_view text(s);
  // Nothing to unescape in fewer than two characters.
  if (text.size() < 2) return zrk::platform::allocAutomationString(s);
  std::u16string bstr = RunTime::toBstr(text);
  return zrk::platform::allocAutomationString(bstr.data(), static_cast<uint32_t>(bstr.size()));
}

}  // namespace ZRK::RunTime::exported
