#include "symbolAtlas/fileLock.h"

#include <exception>

#include "foundation/exception.h"
#include "foundation/path.h"
#include "platform/namedLock.h"

namespace zrk::browseRecord {

std::u16string fileLockName(std::u16string_view fileName) {
  return u"zkc_" + path::lowerName(path::fileName(fileName));
}

bool guardFileOperation_dt(std::u16string_view fileName, const std::function<bool()>& operation) {
  platform::NamedLock lock(fileLockName(fileName));
  bool locked = false;
  bool succeeded = false;
  std::exception_ptr held;
  try {
    lock.lock();
    locked = true;
    succeeded = operation();
  } catch (...) {
    try {
      std::throw_with_nested(
          Exception(u"browseRecord::guardFileOperation_dt", u"Filename = " + std::u16string(fileName)));
    } catch (...) {
      held = std::current_exception();
    }
  }
  if (locked) lock.unlock();
  if (held) std::rethrow_exception(held);
  return succeeded;
}

void guardFileOperation(std::u16string_view fileName, const std::function<bool()>& operation) {
  guardFileOperation_dt(fileName, operation);
}

}  // namespace zrk::browseRecord
