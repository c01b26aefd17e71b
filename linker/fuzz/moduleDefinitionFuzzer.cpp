// libFuzzer target: one module-definition file (.def) linked as zrkLink
// links it: read, with an object that defines a few names for its exports
// to find, symbols resolved, and, when that succeeds, the image and the
// import library written in memory. The last byte of the text also picks
// the target (bit 0: x64) and whether the object is linked (bit 1), so the
// examples' .def files are seeds as they are. A bad file must end in a
// numbered message (a LinkStop), never in a crash, a hang or an overrun.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "linker/coffImportLibrary.h"
#include "linker/inputReader.h"
#include "linker/linkContext.h"
#include "linker/moduleDefinition.h"
#include "linker/peWriter.h"
#include "linker/symbolResolution.h"
#include "linker/tests/coffBuilder.h"

namespace {

using namespace zrk::link;

// An object with code that defines the examples' names and a few short
// ones, bare and with the x86 underscore.
std::vector<uint8_t> definingObject(bool is64) {
  testing::CoffBuilder object;
  object.machine = is64 ? coffMachine::amd64 : coffMachine::i386;
  int text = object.section(".text", testing::textSection, std::string(64, '\xC3'));
  uint32_t offset = 0;
  for (const char* name : {"add", "multiply", "offsetBy", "f", "g", "h", "main", "DllMain"}) {
    object.symbol(name, offset, static_cast<int16_t>(text));
    object.symbol(std::string("_") + name, offset, static_cast<int16_t>(text));
    offset += 4;
  }
  std::string bytes = object.build();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  LinkContext link(reporter);
  uint8_t flags = size > 0 ? data[size - 1] : 0;
  LinkSettings& s = link.settings;
  s.is64 = flags & 1;
  s.targetKind = TargetKind::pe;
  applyTargetDefaults(s);
  internWellKnownNames(link);
  try {
    readModuleDefinition(link, std::string_view(reinterpret_cast<const char*>(data), size), u"fuzz.def");
    if (flags & 2) readInput(link, InputFile::fromBytes(u"fuzz.obj", definingObject(s.is64)), false);
    resolveSymbols(link);
    if (reporter.errorCount() != 0) return 0;
    if (!s.moduleNamed) s.moduleName = "fuzz.dll";
    link.importsExports.assignOrdinals();
    link.importsExports.checkExports(reporter);
    writePeImage(link);
    if (s.library) buildCoffImportLibrary(link);
  } catch (const LinkStop&) {
  }
  return 0;
}
