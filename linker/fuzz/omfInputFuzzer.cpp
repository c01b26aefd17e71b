// libFuzzer target: one OMF object or library linked into an MZ, NE or PE
// image in memory. Indexes, lengths, offsets and fixup positions outside
// their records or contributions must end in a numbered message (a
// LinkStop), never in a crash, a hang or an overrun; run it under
// AddressSanitizer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "linker/inputReader.h"
#include "linker/linkContext.h"
#include "linker/mzWriter.h"
#include "linker/neWriter.h"
#include "linker/peWriter.h"
#include "linker/symbolResolution.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::link;
  if (size < 2) return 0;
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  LinkContext link(reporter);
  // The first byte picks the target kind, a DLL and the checksum test; the
  // second the input's kind: an object (THEADR first) or a library.
  static constexpr TargetKind kinds[] = {TargetKind::mz, TargetKind::ne, TargetKind::pe, TargetKind::pe};
  link.settings.targetKind = kinds[data[0] & 3];
  link.settings.library = (data[0] & 4) && link.settings.targetKind != TargetKind::mz;
  link.settings.checksum = data[0] & 8;
  applyTargetDefaults(link.settings);
  internWellKnownNames(link);
  std::vector<uint8_t> bytes(data + 1, data + size);
  bytes[0] = (data[1] & 1) ? 0xF0 : 0x80;
  try {
    readInput(link, InputFile::fromBytes(u"fuzz.obj", std::move(bytes)), false);
    resolveSymbols(link);
    link.importsExports.assignOrdinals();
    if (!link.settings.moduleNamed) link.settings.moduleName = "fuzz";
    switch (link.settings.targetKind) {
      case TargetKind::mz: writeMzImage(link); break;
      case TargetKind::ne: writeNeImage(link); break;
      default: writePeImage(link); break;
    }
  } catch (const LinkStop&) {
  }
  return 0;
}
