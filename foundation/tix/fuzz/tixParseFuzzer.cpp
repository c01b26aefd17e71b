// Arbitrary texts as goals and as clauses: they parse or raise
// syntaxError; nothing else may escape, crash or overflow the stack.
#include "foundation/tix/parser.h"
#include "foundation/tix/termWriter.h"
#include "foundation/tix/tixError.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  try {
    zrk::tix::writeTerm(zrk::tix::parseGoal(text), zrk::tix::writeMode::quoted);
  } catch (const zrk::Exception&) {
  }
  try {
    zrk::tix::parseClauses(text);
  } catch (const zrk::Exception&) {
  }
  return 0;
}
