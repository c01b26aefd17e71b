// A whole input file read into memory: the one way the programs read the
// files they are given (sources, option and response files, objects,
// settings).
//
// Only a regular file is read. A directory, a pipe, a device or a socket is
// refused before any read, since such a file may block for ever (a FIFO
// without a writer) or never end (/dev/zero). The bytes one read may take
// are bounded by the caller, with the largest input its format allows, and
// the caller may ask between chunks whether to give up (a stop request).
// Failures are answered with an errno code, never raised.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/errorText.h"

namespace zrk::platform {

// The code of a file that exists but is not a regular file (nor a
// directory, which is EISDIR).
inline constexpr int notRegularFile = ENODEV;

// The code of a regular file that did not end at the size it had when it
// was opened (it grew or shrank while it was read).
inline constexpr int fileChanged = EAGAIN;

// The largest text file (source, option, response, settings file) the
// programs read: far more than any real one, and its UTF-16 form still fits
// the 32-bit build's address space.
inline constexpr uint64_t largestTextFile = uint64_t{256} << 20;

struct WholeFile {
  std::string bytes;  // empty when the read failed
  int error = 0;      // 0 when read, else an errno code
};

// Reads the file hostPath names (UTF-8, as path::hostPath gives it) whole.
// Fails with: the open's code (ENOENT, EACCES...); EISDIR for a directory;
// notRegularFile for any other file that is not regular; EFBIG when the file
// holds more than limit bytes; the read's code (EIO); EINTR when stop, asked
// before each chunk, answers true.
WholeFile readWholeFile(const std::string& hostPath, uint64_t limit, const std::function<bool()>& stop = {});

// Reads the file hostPath names whole into memory of the caller: into is
// asked once, with the file's size, and answers where its bytes go; they
// are read there directly (nothing zeroed before, nothing copied after).
// Answers 0 when read, else a code as readWholeFile's (into is not asked
// for a file refused before the read: not regular, or above limit, EFBIG),
// or fileChanged when the file did not end at that size; the memory then
// holds nothing of use.
int readWholeFileInto(const std::string& hostPath, uint64_t limit, const std::function<char*(size_t size)>& into);

// The text that explains a failure of readWholeFile or readWholeFileInto.
inline std::u16string wholeFileErrorText(int error) {
  if (error == notRegularFile) return u"Not a regular file";
  if (error == fileChanged) return u"The file changed while it was read";
  return errnoDescription(error);
}

}  // namespace zrk::platform
