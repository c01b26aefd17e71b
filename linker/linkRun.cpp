#include "linker/linkRun.h"

#include <new>
#include <set>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "linker/buildDate.h"
#include "linker/coffImportLibrary.h"
#include "linker/inputFiles.h"
#include "linker/inputReader.h"
#include "linker/linkContext.h"
#include "linker/lxWriter.h"
#include "linker/moduleDefinition.h"
#include "linker/mzWriter.h"
#include "linker/neWriter.h"
#include "linker/omfImportLibrary.h"
#include "linker/optionPasses.h"
#include "linker/outputFile.h"
#include "linker/peWriter.h"
#include "linker/resourceFile.h"
#include "linker/responseFile.h"
#include "linker/symbolResolution.h"

namespace zrk::link {
namespace {

bool hasExtension(std::u16string_view name, std::u16string_view extension) {
  return path::equalNames(path::extension(name), extension);
}

// The module name: the output file name after its directory, without its
// extension on targets other than PE.
std::string moduleNameOf(const LinkSettings& settings) {
  std::u16string_view name = path::fileName(settings.outputName);
  size_t colon = name.rfind(u':');
  if (colon != std::u16string_view::npos) name.remove_prefix(colon + 1);
  if (settings.targetKind != TargetKind::pe) {
    size_t dot = name.rfind(u'.');
    if (dot != std::u16string_view::npos) name = name.substr(0, dot);
  }
  return toUtf8Lossy(name);
}

class LinkRun {
 public:
  LinkRun(Reporter& reporter, OutputWriters& writers) : link_(reporter), writers_(writers) {}

  void run(const std::vector<std::u16string>& raw) {
    Reporter& reporter = link_.reporter;
    LinkSettings& s = link_.settings;
    std::vector<std::u16string> arguments = expandArguments(raw, reporter);
    parseOptions(arguments, s, reporter, writers_);
    applyTargetDefaults(s);
    internWellKnownNames(link_);
    for (const InputArgument& input : s.inputs)
      if (!input.dictionaryModules && hasExtension(input.name, u".def")) readModuleDefinitionFile(link_, input.name);
    if (s.defToImportLib) return importLibraryOnly();
    readInputs();
    resolveSymbols(link_);
    if (reporter.errorCount() != 0) return;
    for (const InputArgument& input : s.inputs)
      if (!input.dictionaryModules && hasExtension(input.name, u".res"))
        readResourceFile(link_, InputFile::open(input.name, reporter));
    if (!s.moduleNamed) s.moduleName = moduleNameOf(s);
    link_.importsExports.assignOrdinals();
    link_.importsExports.checkExports(reporter);
    outputs_.create(s.outputName, reporter);
    ImageOutput output;
    switch (s.targetKind) {
      case TargetKind::pe: output = writePeImage(link_); break;
      case TargetKind::mz: output = writeMzImage(link_); break;
      case TargetKind::ne: output = writeNeImage(link_); break;
      case TargetKind::lx: output = writeLxImage(link_); break;
      case TargetKind::le: reporter.linkError(2503, "Unsupported LE image format"); return;
      default: reporter.linkFatal(2503, "Unknown target method");
    }
    if (output.map) {
      outputs_.create(s.mapName, reporter);
      outputs_.write(s.mapName, {reinterpret_cast<const uint8_t*>(output.map->data()), output.map->size()}, reporter);
    }
    outputs_.write(s.outputName, output.image, reporter, true);
    if (s.library) writeImportLibrary();
  }

  // Closes every output; on failure deletes them.
  void finish(bool success) {
    if (!writers_.close()) success = false;
    outputs_.finish(success);
  }

 private:
  // Step 11: every input but .def and .res files, in argument order; the
  // same file named twice is read once.
  void readInputs() {
    std::set<platform::FileIdentity> seen;
    for (const InputArgument& input : link_.settings.inputs) {
      if (!input.dictionaryModules && (hasExtension(input.name, u".def") || hasExtension(input.name, u".res"))) continue;
      link_.reporter.pollInterrupt();
      InputFile file = InputFile::open(input.name, link_.reporter);
      if (!seen.insert(file.identity()).second) {
        link_.reporter.linkWarning(2564, input.name);
        continue;
      }
      readInput(link_, std::move(file), input.dictionaryModules);
    }
  }

  // The run of -defToImportLib: the module named by the option, an empty
  // image, the import library of the exports the .def files give.
  void importLibraryOnly() {
    LinkSettings& s = link_.settings;
    s.moduleName = link_.model.names.intern(toUtf8Lossy(*s.defToImportLib))->text();
    outputs_.create(s.outputName, link_.reporter);
    link_.importsExports.assignOrdinals();
    writeImportLibrary();
  }

  // The import library that -L, -l or -implib: asks for (the run of
  // -defToImportLib: writes the OMF one unless the COFF one is asked for);
  // none for a module without exports.
  void writeImportLibrary() {
    const LinkSettings& s = link_.settings;
    ImportLibraryKind kind = s.importLibraryKind;
    if (s.defToImportLib && kind == ImportLibraryKind::none) kind = ImportLibraryKind::omf;
    if (kind == ImportLibraryKind::none) return;
    std::vector<uint8_t> library =
        kind == ImportLibraryKind::coff ? buildCoffImportLibrary(link_) : buildOmfImportLibrary(link_);
    if (library.empty()) return;
    outputs_.create(s.importLibraryName, link_.reporter);
    outputs_.write(s.importLibraryName, library, link_.reporter);
  }

  LinkContext link_;
  OutputWriters& writers_;
  OutputFiles outputs_;
};

}  // namespace

int runLink(const std::vector<std::u16string>& arguments, ConsoleStreams console) {
  OutputWriters writers(std::move(console));
  Reporter reporter(writers, linkerBuildText());
  if (arguments.empty()) {
    reporter.printUsage();
    return 0;
  }
  LinkRun run(reporter, writers);
  int result = 0;
  try {
    try {
      run.run(arguments);
      result = reporter.errorCount() == 0 ? 0 : 1;
    } catch (const std::bad_alloc&) {
      reporter.linkFatal(2504);
    }
  } catch (const LinkStop& stop) {
    result = stop.result;
  } catch (...) {
    reporter.reportCrash();
    result = 3;
  }
  try {
    run.finish(result == 0);
  } catch (const LinkStop&) {
    result = result == 0 ? 1 : result;
  }
  return result;
}

}  // namespace zrk::link
