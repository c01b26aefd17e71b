// Copy: a closed copy of an open database, in a file or in memory, in
// which every reference keeps its value.
//
// The destination takes the source's version, reference state and tables;
// each reference block is copied to a new block, each chain is walked from
// first to last and every record copied to a new block whose position goes
// into the destination's slot of the record's reference; each B+tree is
// copied node by node (a node's key fields are laid out again when one
// side is a memory database, whose keys are rounded), and its header
// written with the current descriptor of an open selector when the source
// has one (the source itself is only read). The destination's free lists
// start empty: the copy holds no free space. Last, the destination is
// saved: a file's update marker, set on disk when it was created, is
// cleared only then, so an interrupted copy never leaves a file that opens
// as valid.
//
// Any error while copying drops the destination (a file is deleted) and
// raises 777.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/chainDB/database.h"

namespace chainDB {

inline constexpr unsigned copyFailed = 777;

// The copy, saved and closed (a memory database for the caller's list of
// closed databases). Open (1304) and inside a transaction (1327); making
// the destination file raises its own errors (1302 when another open holds
// it) before the copy starts.
std::unique_ptr<FILEDESCR> Copy(FILEDESCR& source, std::u16string_view name, Kind kind);

}  // namespace chainDB
