// Files as the system's handles, in place of CreateFile, WriteFile and
// CloseHandle, for writers that must not go through a stream library (the
// memory profile writes from the collector's allocation hooks). Failures
// answer false or an invalid handle with the system's error code, which the
// kernel's API error lines print (errno codes on every system).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zrk::platform {

// A descriptor on Linux, a HANDLE on Windows.
using FileHandle = intptr_t;
inline constexpr FileHandle invalidFileHandle = -1;

// Creates name (text form), or empties it, for writing.
FileHandle createFileForWriting(std::u16string_view name, int& error);
// Writes all size bytes; false when the system took fewer (a full disk too).
bool writeFile(FileHandle file, const void* bytes, size_t size, int& error);
bool closeFile(FileHandle file, int& error);

}  // namespace zrk::platform
