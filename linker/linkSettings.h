// The global link settings of one run, with their reset values, and the
// defaults that depend on the target kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "linker/coffFormat.h"

namespace zrk::link {

enum class TargetKind : int { unset = -1, mz = 0, ne = 1, pe = 2, lx = 3, le = 4 };

enum Subsystem : int { subsystemUnset = -1, subsystemConsole = 0, subsystemWindows = 1, subsystemNoWindowApi = 2 };

namespace reportFlag {
inline constexpr uint32_t unreferencedUndefined = 1;  // -WI
inline constexpr uint32_t modulesProcessed = 2;       // -WM
inline constexpr uint32_t resolvedToDefault = 8;      // -WU
}  // namespace reportFlag

enum class ImportLibraryKind : int { none = 0, omf = 1, coff = 2 };

// An input named on the command line: a plain argument, or -I<file>.
struct InputArgument {
  std::u16string name;
  bool dictionaryModules = false;  // given with -I
};

struct LinkSettings {
  TargetKind targetKind = TargetKind::unset;
  bool library = false;  // the output is a DLL
  bool is64 = false;
  std::u16string outputName = u"out.exe";
  bool outputNamed = false;
  std::u16string importLibraryName = u"out.lib";
  ImportLibraryKind importLibraryKind = ImportLibraryKind::none;
  std::u16string mapName = u"out.map";
  int mapRequests = 0;
  uint64_t imageBase = 0;
  uint64_t stackRequest = 0;
  int subsystem = subsystemUnset;
  int subsystemMajor = -1, subsystemMinor = -1;
  int imageMajor = -1, imageMinor = -1;
  bool entryGiven = false;
  std::string entryName;          // empty with entryGiven: no entry point
  std::string defaultSymbolName;  // -u
  int debug = 0;
  int caseInsensitive = 0;
  int noLibrarySearch = 0;
  int checksum = 0;
  bool mixedData = false;  // -5
  uint32_t reportFlags = 0;
  int tCount = 0;
  std::optional<std::u16string> defToImportLib;

  // Inputs in argument order (.def and .res included).
  std::vector<InputArgument> inputs;

  // Defaults by target kind (applyTargetDefaults).
  uint64_t stackSize = 0, stackMinimum = 0, stackMaximum = 0;
  uint64_t heapSize = 0, heapMinimum = 0, heapMaximum = 0;
  uint32_t sectionAlignment = 4096;
  uint32_t fileAlignment = 512;
  uint64_t largestSection = 0x10000000;
  uint32_t codeCharacteristics = sectionFlag::codeSection;
  uint32_t dataCharacteristics = sectionFlag::writableData;
  uint16_t codeAttributes = 0x0C10;
  uint16_t dataAttributes = 0x0C11;
  uint16_t moduleFlags = 0;

  // Module name as the image names itself (8-bit).
  std::string moduleName;
  bool moduleNamed = false;  // by a .def NAME or LIBRARY statement
  std::string moduleDescription;
};

// Step 6 and 7 of the run: stack, heap, base and section defaults of the
// target kind, then the stack request.
void applyTargetDefaults(LinkSettings& settings);

}  // namespace zrk::link
