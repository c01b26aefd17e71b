// Settles every symbol once all inputs are read: library search until no
// member is pulled, storage for referenced communals, aliases and weak
// externals, and the undefined names (the -u default or error 2525).
#pragma once

#include "linker/linkContext.h"

namespace zrk::link {

void resolveSymbols(LinkContext& link);

}  // namespace zrk::link
