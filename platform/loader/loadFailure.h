// Why an image could not be loaded: a numbered message that names the file
// and the check that failed.
#pragma once

#include <string>

namespace zrk::loader {

// The loader's messages, by number ("L%03u").
enum class LoadError : unsigned {
  unreadableFile = 1,    // the file cannot be read
  notAnImage = 2,        // no PE image at all (signatures)
  wideImage = 3,         // a PE32+ (64-bit) image
  damagedImage = 4,      // a header field, extent or table fails its check
  foreignMachine = 5,    // not an i386 image
  relocationType = 6,    // a base relocation of a type other than HIGHLOW or ABSOLUTE
  notRelocatable = 7,    // the preferred base is taken and there are no relocations
  missingModule = 8,     // an imported DLL cannot be found or loaded
  missingRoutine = 9,    // an imported routine is not exported by its DLL
  mappingFailed = 10,    // the system refused memory for the image
  entryRefused = 11,     // a DLL's entry answered FALSE at process attach
  unsupported = 12,      // a feature of the image the loader does not give
};

struct LoadFailure {
  LoadError error = LoadError::damagedImage;
  std::string detail;  // the check, module or routine the message names

  // "<file>: error L004: Damaged image: <detail>".
  std::string message(const std::string& fileName) const;
};

}  // namespace zrk::loader
