#include "foundation/program/exceptionDump.h"

#include <string>

#include "foundation/ustring.h"

namespace zrk::program {

void dumpException(outputStream& stream, const Exception& e) {
  stream.write(u"Exception: ");
  stream.write(e.kind());
  stream.nl();
  const RaisePosition& at = e.position();
  stream.write(u"Raised at: " + fromUtf8Lossy(at.file) + u"(" + fromUtf8Lossy(std::to_string(at.line)) + u") in " +
               fromUtf8Lossy(at.function));
  stream.nl();
  for (const auto& [name, value] : e.extras()) {
    stream.write(u"  " + name + u": " + value);
    stream.nl();
  }
}

}  // namespace zrk::program
