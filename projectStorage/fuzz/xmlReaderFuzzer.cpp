// The XML reader under libFuzzer: any bytes give a tree, a refusal or one of
// the reader's errors, never a crash. A tree that reads is written again
// (when its keys form XML names) and must read back; from then on writing
// and reading change nothing.
//   build/fuzz/projectStorage/xmlReaderFuzzer -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/storage/xmlOut.h"
#include "runtime/kernel/runTimeError.h"

namespace {

using storage::xmlIn;
using storage::xmlOut;

std::optional<xmlIn::document> readOrRefuse(auto read) {
  try {
    return read();
  } catch (const zrk::Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = readOrRefuse([&] { return xmlIn::_tryDeserialize(bytes); });
  if (!document) return 0;
  std::u16string first;
  try {
    first = xmlOut::_saveIntoString(document->first, *document->second, false);
  } catch (const zrk::Exception&) {
    return 0;  // a key that forms no XML name
  }
  auto again = xmlIn::_tryLoadFromString(first);
  if (!again) std::abort();
  std::u16string second = xmlOut::_saveIntoString(again->first, *again->second, false);
  auto third = xmlIn::_tryLoadFromString(second);
  if (!third || xmlOut::_saveIntoString(third->first, *third->second, false) != second) std::abort();
  return 0;
}
