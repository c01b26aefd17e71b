// The mapping between browse records and the operations of the callback
// interface: which operation a record is handed to and which operation
// closes an opening record. The reader replays streams through it; any
// producer of calls may drive a callback object with it.
#pragma once

#include <cstdint>

#include "symbolAtlas/browseRecordStream.h"

namespace zrk {

// Hands value to its operation of callback: an opening record's operation
// answers as it does; a plain record's answers {0, read, its code};
// scopeFileInfo answers {0, read, null}. unknownKind goes to `unknown`.
openingResult callRecord(browseRecordStream& callback, const browseRecord::record& value);

// The operation that closes an opening record; null for a plain record.
using closingCall = void (*)(browseRecordStream& callback, uint32_t identifier);
closingCall closingOf(const browseRecord::record& value);

}  // namespace zrk
