// The outputs of a run (image, import library, map file): written whole from
// memory, and deleted again when the run fails, so that a failed link never
// leaves an output that looks up to date.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "linker/reporter.h"

namespace zrk::link {

class OutputFiles {
 public:
  // Creates the file (empty) and remembers it for deletion on failure;
  // 2505 when it cannot be created.
  void create(const std::u16string& name, Reporter& reporter);

  // Writes the whole content of a created file; 2507 on a short write. A
  // program (an executable image or a DLL) gets the execute permission
  // wherever the file's read permission allows it.
  void write(const std::u16string& name, std::span<const uint8_t> bytes, Reporter& reporter, bool program = false);

  // After the run: on failure deletes every file created by the run.
  void finish(bool success);

 private:
  std::vector<std::u16string> created_;
};

}  // namespace zrk::link
