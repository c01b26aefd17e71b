// The compiler driver: the listing stream, the compile of one main source
// file through the phase table, the profiles and the fatal-error message
// of a file. Every routine works on the compilation it is given.
//
// compile1Source runs one main file: the declaration step (phases 1 to 16,
// restarted from its first phase for every included file the translation
// queues), the implementation step (phases 4 to 16 over the class
// implementations) and the browse phase; errors and exceptions of the
// phases become messages of the file and never leave it. The phases after
// translation are placeholders until they are built.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "commonTools/textOutput.h"
#include "compiler/Support/message.h"

namespace zrk::compiler {
class Compilation;
}

namespace zrk::compiler::driver {

// Switches the listing to the options' listing file when one is named; a
// file that cannot be created is a fatal error (nothing is compiled, exit
// code 2) and the console stays.
// Then sets the listing's code page (UTF-8 under "LISTING:UNICODE").
void maybeResetListing(Compilation& c, const CompilerOptions& options);
void profileInit(Compilation& c, const CompilerOptions& options);
void compile1Source(Compilation& c, std::u16string_view sourceName);
// Flushes and drops the listing; a later write goes to a new console
// listing.
void close(Compilation& c);
TextOutput& listing(Compilation& c);
// Writes the time profile (text, or the statistics-file lines: main file,
// date and time, lines parsed, then one line per timer) when asked for.
// Raises zrk::Exception when the statistics file cannot be opened after
// its retries.
void printProfile(Compilation& c);
// The message for an exception that escaped a file's phases: with the
// development environment's listing, the exception's trace goes to a dump
// file named after the main source in the object directory.
Message fatalErrorHandler(Compilation& c, const std::exception_ptr& exception);
std::u16string getDumpFileName(const Compilation& c);

// Records the fingerprint of the (redirected) file under name.
void browse_setFingerprint(Compilation& c, std::u16string_view name);
// The recorded fingerprint, 0 when none.
uint64_t _browse_getFileFingerprint(const Compilation& c, std::u16string_view name);
// The compiler program's own fingerprint / 1000000, low 32 bits; kept once
// asked for.
uint32_t _compactFingerprint(Compilation& c);

// A phase entry: the compilation and whether the implementation step runs.
using PhaseEntry = void (*)(Compilation& c, bool implementationsStep);
// Tests swap a phase's entry in the compilation's table; returns the entry
// replaced.
PhaseEntry replacePhaseEntry(Compilation& c, int phaseNo, PhaseEntry entry);

}  // namespace zrk::compiler::driver
