// The numbered errors of the chained database and how they are raised.
//
// Every check of the engine raises one of these codes through the kernel
// with the texts of this library's string table; a raise never returns (in
// the host build it reaches C++ callers as the kernel's
// RunTimeErrorException).
#pragma once

#include "runtime/kernel/moduleStrings.h"

namespace chainDB {

// Named as the language's run-time exceptions report them.
enum ErrorCode : unsigned {
  chainDB_ReadWrongNumberBytes = 1111,
  chainDB_WriteWrongNumberBytes = 1112,
  chainDB_DBAlreadyOpen = 1302,
  chainDB_InvalidDBFileName = 1303,
  chainDB_NotOpenDB = 1304,
  chainDB_ExistsBTree = 1306,
  chainDB_ExistsDBInPlace = 1308,
  chainDB_InvalidOrderValue = 1310,
  chainDB_InvalidKeyValue = 1311,
  chainDB_UnableOpenDB = 1315,
  chainDB_InvalidDB = 1317,
  chainDB_UnableDeleteDB = 1318,
  chainDB_InvalidRefVal = 1319,
  chainDB_AbsentChain = 1320,
  chainDB_AbsentBTree = 1321,
  chainDB_InvalidBTreeSel = 1322,
  chainDB_DeleteOpenBTree = 1323,
  chainDB_NotFoundKeyAndRef = 1324,
  chainDB_IncorrectDBVersion = 1326,
  chainDB_NotInTransaction = 1327,
  chainDB_WriteROTransaction = 1328,
  chainDB_AlreadyOpenTransaction = 1330,
  chainDB_UpdatingROTransaction = 1331,
  chainDB_TimeOutTransaction = 1332,
  chainDB_DuplicateKey = 1333,
  chainDB_WrongChainToDeleteTerm = 1334,
  chainDB_OSNativeError = 1336,
};

// zrkChainDB's string table and its module handle.
extern const ZRK::Kernel::ModuleStrings chainDBStrings;
inline ZRK::Kernel::ModuleHandle chainDBModule() { return &chainDBStrings; }

[[noreturn]] void raiseError(ErrorCode code);

// A failing system call with the system's error code: a missing file is
// 1315, any other code 1336 "OS error: %d" with the code.
[[noreturn]] void raiseSystemError(int systemCode);

}  // namespace chainDB
