// libFuzzer target for the readers of whole browse files: the record reader
// replaying a stream into a callback object, and the loader of the
// all-scopes info file. The first input byte picks the reader, whether a
// valid version header is put in front of the rest (so that the search
// spends its time behind the version check), the kind of opening record the
// callback skips and the call at which it fails; the rest is the file.
// Every failure must be one of the library's errors or a run-time error of
// the reading (302, 319); a crash, a hang, an overrun or another exception
// is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/kernel/runTimeError.h"
#include "symbolAtlas/browseRecordReader.h"
#include "symbolAtlas/browseScopesInfoFile.h"
#include "symbolAtlas/tests/recordingStream.h"

namespace {

using namespace zrk;

// The name and version 17.1 of a header; the string-table offset (or, for
// the info file, the reserved value) comes from the input.
std::vector<uint8_t> withHeader(std::u16string_view name, std::span<const uint8_t> rest) {
  memoryOutputStream out;
  out.writeString(name);
  out.writeUnsigned(17);
  out.writeUnsigned(1);
  out.writeBytes(rest.data(), rest.size());
  return out.takeBytes();
}

void readBrowseFile(std::span<const uint8_t> bytes, uint8_t choice) {
  memoryInputStream in(bytes);
  testing::recordingStream callback;
  callback.keep = false;
  callback.skipKind = 22 + (choice >> 3) % 8;
  callback.failingCall = (choice >> 6) * 5;
  browseRecordReader()._read(in, callback);
}

void loadInfoFile(std::span<const uint8_t> bytes) {
  memoryInputStream in(bytes);
  auto table = browseScopesInfoFileImpl::readFrom(in);
  (void)table->checkScopeInfo(u"list", 0, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  uint8_t choice = data[0];
  try {
    if (choice & 1) {
      loadInfoFile(choice & 2 ? withHeader(u"Zarnik Info for All Scopes", rest)
                              : std::vector<uint8_t>(rest.begin(), rest.end()));
    } else {
      std::vector<uint8_t> file = choice & 2
                                      ? withHeader(choice & 4 ? u"Zarnik Scope Info" : u"Zarnik Browse Info", rest)
                                      : std::vector<uint8_t>(rest.begin(), rest.end());
      readBrowseFile(file, choice);
    }
  } catch (const zrk::Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    if (e.code() != 302 && e.code() != 319) std::abort();
  }
  return 0;
}
