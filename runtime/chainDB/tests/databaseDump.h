// A database's contents as one text, for comparing two databases or two
// states of one: each chain in name order with its terms (reference and
// image bytes), each B+tree with its entries (key and reference), and the
// count of live terms. Reads through the engine's operations.
#pragma once

#include <string>

#include "runtime/chainDB/database.h"

namespace chainDB::testing {

std::string dumpOf(FILEDESCR& db);

}  // namespace chainDB::testing
