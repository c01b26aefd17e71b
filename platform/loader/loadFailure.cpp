#include "platform/loader/loadFailure.h"

#include "foundation/format.h"

namespace zrk::loader {

namespace {

const char* textOf(LoadError error) {
  switch (error) {
    case LoadError::unreadableFile: return "The file cannot be read: %s";
    case LoadError::notAnImage: return "Not a PE image: %s";
    case LoadError::wideImage: return "A 64-bit (PE32+) image cannot run in this 32-bit process%s";
    case LoadError::damagedImage: return "Damaged image: %s";
    case LoadError::foreignMachine: return "The image is not for i386: %s";
    case LoadError::relocationType: return "Unsupported base relocation: %s";
    case LoadError::notRelocatable: return "The image cannot be placed at its preferred base and has no relocations: %s";
    case LoadError::missingModule: return "Imported module not found: %s";
    case LoadError::missingRoutine: return "Imported routine not found: %s";
    case LoadError::mappingFailed: return "The image cannot be mapped: %s";
    case LoadError::entryRefused: return "The DLL's entry refused the load: %s";
    case LoadError::unsupported: return "Not supported by this loader: %s";
  }
  return "%s";
}

}  // namespace

std::string LoadFailure::message(const std::string& fileName) const {
  return zrk::format("%s: error L%03u: ", fileName, static_cast<unsigned>(error)) +
         zrk::format(textOf(error), detail);
}

}  // namespace zrk::loader
