// Arbitrary goals run against a few clauses and a responder that halts:
// a run succeeds, fails or raises the interpreter's errors. Goals are
// ASCII text (bytes below 128) so that most of them parse. A goal cannot
// recurse (the clauses do not), so every run ends; goals that name
// between are left out, since its bounds could make a run of hours.
#include "foundation/tix/tix.h"
#include "foundation/tix/tixError.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256) return 0;
  std::u16string text;
  for (size_t i = 0; i < size; ++i) text.push_back(static_cast<char16_t>(data[i] & 0x7f));
  std::u16string lower = text;
  for (char16_t& c : lower) c = (c >= u'A' && c <= u'Z') ? c + 32 : c;
  if (lower.find(u"between") != std::u16string::npos) return 0;
  zrk::tix::tix interpreter([](std::u16string_view) {});
  interpreter.consult(u"p(1). p(2). p(a). q(X) :- p(X), X \\= 2. r([H|T], H, T).");
  interpreter.setPredicateResponder(
      [](zrk::tix::tix&, const std::u16string& name) -> std::optional<zrk::tix::invokePredicate> {
        if (name != u"stop") return std::nullopt;
        return [](zrk::tix::tix& t, const std::u16string&, const zrk::tix::term&) { return t.halt_p(); };
      });
  try {
    zrk::tix::environment2 environment;
    interpreter.runGoalTerm(interpreter._parse(text), environment);
  } catch (const zrk::Exception&) {
  }
  return 0;
}
