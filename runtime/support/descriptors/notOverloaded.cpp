#include "runtime/support/descriptors/notOverloaded.h"

#include <string>
#include <string_view>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeNames.h"

namespace ZRK::RunTime::descriptors {
namespace {

std::string_view fileNameOf(const std::source_location& where) {
  std::string_view file = where.file_name();
  return file.substr(file.find_last_of('/') + 1);
}

}  // namespace

void notOverloaded(const char* operation, uint32_t kind, std::source_location where) {
  ZRK::Kernel::InternalError(zrk::format(u"%S(%d): Not overloaded virtual function '%S' for type '%s'",
                                         fileNameOf(where), static_cast<int>(where.line()), operation,
                                         typeKindName(kind)));
}

void notOverloadedFunctor(const char* operation, std::source_location where) {
  ZRK::Kernel::InternalError(zrk::format(u"%S(%d): Not overloaded virtual function '%S'", fileNameOf(where),
                                         static_cast<int>(where.line()), operation));
}

}  // namespace ZRK::RunTime::descriptors
