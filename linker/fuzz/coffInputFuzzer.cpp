// libFuzzer target: one input file (COFF object or archive) linked into a
// PE image in memory. Corrupt input must end in a numbered message (a
// LinkStop), never in a crash, a hang or an overrun; run it under
// AddressSanitizer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "linker/inputReader.h"
#include "linker/linkContext.h"
#include "linker/peWriter.h"
#include "linker/symbolResolution.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::link;
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  LinkContext link(reporter);
  // The first byte picks the target machine, so both readers are reached,
  // and asks for the line numbers with the debug sections and for a map.
  link.settings.is64 = size > 0 && (data[0] & 1);
  link.settings.debug = size > 0 && (data[0] & 2);
  link.settings.mapRequests = size > 0 && (data[0] & 4);
  link.settings.targetKind = TargetKind::pe;
  applyTargetDefaults(link.settings);
  internWellKnownNames(link);
  try {
    readInput(link, InputFile::fromBytes(u"fuzz.obj", std::vector<uint8_t>(data + (size > 0), data + size)), false);
    resolveSymbols(link);
    link.importsExports.assignOrdinals();
    writePeImage(link);
  } catch (const LinkStop&) {
  }
  return 0;
}
