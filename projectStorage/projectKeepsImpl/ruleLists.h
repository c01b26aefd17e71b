// The rule lists a map holds ("make_rule" of maps with "src", "tgt",
// "rule"; "linker_rule" of maps with "name", "rule", "extra"): the build
// rules document's and, in older project files, each target's.
#pragma once

#include <vector>

#include "projectStorage/projectKeepsImpl/buildRules.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage::ruleLists {

// The records of the map's list, in list order (the list is created empty
// when absent; a missing field reads empty). An element that is no map, or
// a key that holds no list, raises the invalid object conversion error.
std::vector<zrk::buildRules::makeRule> makeRules(::storage::mapStorage& map);
std::vector<zrk::buildRules::linkerRule> linkerRules(::storage::mapStorage& map);

// Empties the map's list and appends one map per record, in order, each
// field stored even when empty.
void makeRules(::storage::mapStorage& map, const std::vector<zrk::buildRules::makeRule>& rules);
void linkerRules(::storage::mapStorage& map, const std::vector<zrk::buildRules::linkerRule>& rules);

}  // namespace ide::storage::ruleLists
