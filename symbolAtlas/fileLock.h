// The cross-process lock around operations on one browse file.
//
// The lock is the platform's named lock "zkc_" followed by the file's name
// and extension in lower case, so every file of that name, in whatever
// directory and letter case, has the same lock. It is held by one thread of
// one process at a time, waited for without a time limit, re-entrant for
// the thread that holds it, and released when its holder dies.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zrk::browseRecord {

// The lock's name for a file name.
std::u16string fileLockName(std::u16string_view fileName);

// Runs operation while holding the lock of fileName and releases the lock
// on every path. Answers what the operation answered (false: it failed).
// An exception of the operation, or of taking the lock, is continued by one
// of kind "browseRecord::guardFileOperation_dt" whose description is
// "Filename = " and fileName as given.
bool guardFileOperation_dt(std::u16string_view fileName, const std::function<bool()>& operation);

// As guardFileOperation_dt, but a failing operation is not a failure.
void guardFileOperation(std::u16string_view fileName, const std::function<bool()>& operation);

}  // namespace zrk::browseRecord
