// What the environments' record views share: taking a node as the record's
// map or list, and turning an argument record back into the library's own
// record class.
#pragma once

#include <memory>
#include <string_view>

#include "projectStorage/storage/storageErrors.h"

namespace ide::storage {

// The argument as the library's record class; an object of another class
// raises the invalid object conversion error (306) naming both.
template <typename Support, typename Interface>
std::shared_ptr<Support> supportOf(const std::shared_ptr<Interface>& record, std::u16string_view supportName,
                                   std::u16string_view interfaceName) {
  auto support = std::dynamic_pointer_cast<Support>(record);
  if (!support) ::storage::raiseInvalidObjectConversion(interfaceName, supportName);
  return support;
}

}  // namespace ide::storage
