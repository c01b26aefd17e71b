#include "linker/inputReader.h"

#include "foundation/ustring.h"
#include "linker/archive.h"
#include "linker/coffFormat.h"
#include "linker/coffObject.h"
#include "linker/omfLibrary.h"
#include "linker/omfObject.h"
#include "linker/omfRecords.h"

namespace zrk::link {

void readInput(LinkContext& link, InputFile&& file, bool dictionaryModules) {
  Reporter& reporter = link.reporter;
  std::span<const uint8_t> bytes = file.bytes();
  ByteView view(bytes);
  uint16_t firstWord = view.has(0, 2) ? view.u16(0) : view.has(0, 1) ? view.u8(0) : 0;
  std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 8));
  const Name* module = link.model.names.intern(toUtf8Lossy(file.name()));
  bool is64 = link.settings.is64;

  if (dictionaryModules && (bytes.empty() || bytes[0] != 0xF0)) reporter.linkFatal(2516, file.name());
  if (head == archiveSignature) {
    Library* library = link.model.newLibrary();
    library->fileName = file.name();
    library->content = file.takeBytes();
    openArchive(link, *library);
    // The archive serves the names undefined so far at once; with -B that is
    // all it serves, later names are not searched for.
    searchLibrary(link, *library);
    return;
  }
  if (firstWord == coffMachine::i386 || firstWord == coffMachine::amd64) {
    bool object64 = firstWord == coffMachine::amd64;
    if (object64 != is64) reporter.linkFatal(2565, module->text(), object64 ? "X64" : "X86", object64 ? "X32" : "X64");
    if (link.settings.reportFlags & reportFlag::modulesProcessed) reporter.linkWarning(2527, file.name(), module->text());
    readCoffObject(link, CoffSource{file.name(), view, 0, module, 0});
    return;
  }
  if (!bytes.empty() && (bytes[0] == omfRecord::theadr || bytes[0] == omfRecord::libraryHeader)) {
    if (is64) reporter.linkFatal(2565, module->text(), "X86", "X64");
    if (bytes[0] == omfRecord::theadr) {
      readOmfModule(link, OmfSource{file.name(), view, 0, 0});
      return;
    }
    Library* library = link.model.newLibrary();
    library->fileName = file.name();
    library->content = file.takeBytes();
    openOmfLibrary(link, *library, dictionaryModules);
    searchLibrary(link, *library);
    return;
  }
  reporter.linkFatal(2515, file.name(), firstWord);
}

}  // namespace zrk::link
