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
  // Opens and reads the file; 2506 when it cannot be opened, 2507 when it
  // cannot be read.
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

// Raises 2506 for name with the C library's error number and text.
[[noreturn]] void reportCannotOpen(const std::u16string& name, int errorNumber, Reporter& reporter);

}  // namespace zrk::link
