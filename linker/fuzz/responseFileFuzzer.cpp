// libFuzzer target: the bytes of a response file (-F<file>) decoded and
// split into arguments. The last byte picks the encoding the bytes are
// read in: as they are (bit 0 clear), or after a UTF-16 byte-order mark,
// little-endian (bit 1 clear) or big-endian, so both encodings are reached
// with any content. A bad file must end in a numbered message (a LinkStop:
// an open quotation, an argument too long), never in a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "linker/responseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::link;
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  uint8_t flags = size > 0 ? data[size - 1] : 0;
  std::string bytes;
  if (flags & 1) bytes = (flags & 2) ? "\xFE\xFF" : "\xFF\xFE";
  bytes.append(reinterpret_cast<const char*>(data), size);
  try {
    for (const std::u16string& argument : splitResponseText(decodeResponseBytes(bytes), u"fuzz.rsp", reporter))
      if (argument.size() > 511) std::abort();  // longer ones are 2508
  } catch (const LinkStop&) {
  }
  return 0;
}
