// libFuzzer target: one compiled resource file (.res, 32- or 16-bit by its
// first bytes) read into the tree and written as a resource section.
// Corrupt input must end in a numbered message (a LinkStop), never in a
// crash, a hang or an overrun; run it under AddressSanitizer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "linker/linkContext.h"
#include "linker/resourceFile.h"
#include "linker/resourceSection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::link;
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  LinkContext link(reporter);
  try {
    readResourceFile(link, InputFile::fromBytes(u"fuzz.res", std::vector<uint8_t>(data, data + size)));
    buildResourceSection(link.resources, 0x1000);
  } catch (const LinkStop&) {
  }
  return 0;
}
