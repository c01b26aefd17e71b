#include "runtime/chainDB/texts.h"

#include "runtime/kernel/runTimeError.h"

namespace chainDB {

std::string narrowBytes(std::u16string_view units) {
  std::string bytes(units.size(), '\0');
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] > 0xFF) ZRK::Kernel::InternalError(u"a narrow database was given a text that is not 8-bit");
    bytes[i] = static_cast<char>(units[i]);
  }
  return bytes;
}

}  // namespace chainDB
