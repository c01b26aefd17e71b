// Decides the kind of every input by its first bytes and hands it to its
// reader: COFF objects (i386 or AMD64, checked against the target machine),
// archives, OMF objects and OMF libraries (32-bit targets only).
#pragma once

#include "linker/inputFiles.h"
#include "linker/linkContext.h"

namespace zrk::link {

void readInput(LinkContext& link, InputFile&& file, bool dictionaryModules);

}  // namespace zrk::link
