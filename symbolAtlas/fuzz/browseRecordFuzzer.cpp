// libFuzzer target for the record reader: the input is a record stream,
// read record by record through the browse records' own code, every nesting
// entered or skipped as the input's first byte says. Every failure must be
// one of the layer's errors (zrk::Exception) or a run-time error of the
// reading (302 range, 319 end of stream); a crash, a hang, an overrun or
// another exception is a finding. Each record read is written again and
// read back: a record that changes on the way is a finding too.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "runtime/kernel/runTimeError.h"
#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseRecord.h"

namespace {

using namespace zrk;

void checkRewrite(const browseRecord::record& r) {
  if (std::holds_alternative<browseRecord::unknownKind>(r)) return;
  memoryOutputStream out;
  outputRecordStream_length length(out, recordStreamLayout::stringStorage::inPlace);
  outputRecordStream writer(out, length, recordStreamLayout::stringStorage::inPlace);
  browseRecord::writeRecord(length, r);
  browseRecord::writeRecord(writer, r);
  memoryInputStream in(out.bytes());
  inputRecordStream again(in);
  if (browseRecord::readRecord(again, again._readKind()).value != r) std::abort();
  (void)browseRecord::recordText(r);
}

void readAll(std::span<const uint8_t> bytes, uint8_t policy) {
  memoryInputStream in(bytes);
  inputRecordStream stream(in);
  stream._readVersion();
  unsigned record = 0;
  while (!stream.endOfStream()) {
    int32_t kind = stream._readKind();
    auto read = browseRecord::readRecord(stream, kind);
    checkRewrite(read.value);
    if (kind == recordStreamLayout::stringTableKind) return;
    if (browseRecord::isOpening(read.value)) {
      auto answer = (policy >> (record++ % 8)) & 1 ? browseCommonTypes::readSkipResponse::skip
                                                   : browseCommonTypes::readSkipResponse::read;
      stream.nested(answer, [](uint32_t) {});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  try {
    readAll(std::span<const uint8_t>(data + 1, size - 1), data[0]);
  } catch (const zrk::Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    if (e.code() != 302 && e.code() != 319) std::abort();
  }
  return 0;
}
