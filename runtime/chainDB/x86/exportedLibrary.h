// The library in a process, as compiled programs reach it through the
// exports: one wide interface, one 8-bit interface, and the codec that
// turns terms into the images the engine stores.
#pragma once

#include "runtime/chainDB/narrowInterface.h"
#include "runtime/chainDB/termCodec.h"
#include "runtime/chainDB/wideInterface.h"

namespace chainDB::exported {

WideInterface& wide();
NarrowInterface& narrow();

// The open database a descriptor pointer names (the block and name-index
// exports take them); 1304 unless one of the interfaces holds it open.
FILEDESCR& descriptor(FILEDESCR* db);
// The name index (chain or tree names) of an open database that a pointer
// names; 1304 for any other pointer.
chainDB_Common::DYNSPACE& nameIndex(const chainDB_Common::DYNSPACE* space);

// The run time's binary term formats, installed by whoever provides them;
// an export of terms without one is internal error 321.
const TermCodec& termCodec();
void setTermCodec(const TermCodec* codec);

}  // namespace chainDB::exported
