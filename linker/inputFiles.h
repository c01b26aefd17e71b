// An input file of the link, read whole into memory: objects, archives and
// libraries are small next to the memory of the machines, and a reader that
// works on one byte range can check every offset against its end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/fileIdentity.h"
#include "linker/reporter.h"

namespace zrk::link {

class InputFile {
 public:
  // Reads the file whole (readInputBytes, at most largestInput bytes).
  static InputFile open(const std::u16string& name, Reporter& reporter);

  // An input whose bytes are already in memory (the fuzz target's).
  static InputFile fromBytes(std::u16string name, std::vector<uint8_t> bytes);

  const std::u16string& name() const { return name_; }
  const platform::FileIdentity& identity() const { return identity_; }
  std::span<const uint8_t> bytes() const { return bytes_; }
  // Hands the bytes over (an archive keeps them for the whole run).
  std::vector<uint8_t> takeBytes() { return std::move(bytes_); }

 private:
  std::u16string name_;
  platform::FileIdentity identity_;
  std::vector<uint8_t> bytes_;
};

// The largest input: COFF's file pointers and sizes are 32-bit.
inline constexpr uint64_t largestInput = 0xFFFFFFFFu;

// The bytes of the file name, at most limit. Only a regular file is read: a
// directory, a pipe or a device is refused before any read, so that a link
// never blocks or reads without end. Raises 2506 with the system's error
// number and text when the file cannot be opened, is not a regular file or
// holds more than limit bytes; 2507 for a read error; 2502 (interrupted)
// when a stop request arrives before or while the file is read.
std::string readInputBytes(const std::u16string& name, uint64_t limit, Reporter& reporter);

}  // namespace zrk::link
