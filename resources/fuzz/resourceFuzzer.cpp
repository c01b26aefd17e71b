// The readers of outside bytes under libFuzzer: the .res and PE listings
// and look-ups with the decoders of every kind of resource data, the icon,
// cursor and bitmap file readers, and the file readers behind gen_icon,
// gen_cursor and gen_bitmap (writing to /dev/null). None may read outside
// its input, loop without end or crash.
//   build/fuzz/resources/resourceFuzzer -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/jui/dialogTemplate.h"
#include "resources/iconResources.h"
#include "resources/imageFiles.h"
#include "resources/menuTemplate.h"
#include "resources/resourceReader.h"
#include "resources/resWriter.h"
#include "resources/stringTable.h"
#include "resources/versionResource.h"

namespace {

using namespace ZrkResource;

void decodeEntries(const ByteSource& source, bool executable) {
  for (uint16_t type : {resType::cursor, resType::bitmap, resType::icon, resType::menu, resType::dialog,
                        resType::stringTable, resType::version})
    for (int32_t id : {1, 2, 100}) {
      auto place = executable ? findPeEntry(source, type, id) : findResEntry(source, type, id);
      if (!place) continue;
      auto data = source.bytes(place->offset, place->size);
      if (!data) continue;
      readVersionData(*data);
      readStringBlock(static_cast<uint16_t>(id), *data);
      readMenuTemplate(*data);
      ZRK_JUI::XKWB_GetWindefFromTemplate(*data);
      iconFileOf(*data);
      cursorFileOf(*data);
      bitmapFileHeader(*data, static_cast<uint32_t>(data->size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  MemorySource source(bytes);
  listResFile(source);
  decodeEntries(source, false);
  listExecutable(source);
  decodeEntries(source, true);
  readIconFile(bytes);
  readCursorFile(bytes);
  readBitmapFile(bytes);

  ResWriter writer;
  writer.begin(u"/dev/null");
  writeIconEntries(writer, source, {u"", 1});
  writeCursorEntries(writer, source, 1, {u"", 1});
  if (size >= 14) writeBitmapEntry(writer, source, {u"", 1});
  writer.end();
  return 0;
}
