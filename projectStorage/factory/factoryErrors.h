// The exceptions the factories raise: those of the interfaces zrk\validator
// and zrk\buildRules.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/exception.h"

namespace storage::factoryErrors {

// Kind "zrk\validator::interfaceMismatchVersion", description "ProjectKeep:
// Wrong version of interface", extra value "Arguments" " <interface> (user:
// <user version>, DLL: <library version>)".
zrk::Exception interfaceMismatchVersion(std::u16string_view interfaceName, uint32_t userVersion,
                                        uint32_t libraryVersion);

// Kind "zrk\buildRules::notFoundOrInvalid", description "Not found rules
// file", extra value "Arguments" "Rules file '<name>.rules' is not found for
// paths: " and the directories as a list literal.
zrk::Exception notFoundOrInvalid(std::u16string_view rulesName, std::span<const std::u16string> directories);

}  // namespace storage::factoryErrors
