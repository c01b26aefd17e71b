// The compiler driver: the listing stream, the compile of one main source
// file through the phase table, the profiles and the fatal-error message
// of a file.
//
// compile1Source runs one main file: the declaration step (phases 1 to 16,
// restarted from its first phase for every included file the translation
// queues), the implementation step (phases 4 to 16 over the class
// implementations) and the browse phase; errors and exceptions of the
// phases become messages of the file and never leave it. The phases after
// translation are placeholders until they are built.
#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "commonTools/textOutput.h"
#include "compiler/Support/message.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"

namespace zrk::compiler::driver {

// The console becomes the listing stream (ANSI code page).
void init();
// Switches the listing to the options' listing file when one is named; a
// file that cannot be created is a fatal error (nothing is compiled, exit
// code 2) and the console stays.
// Then sets the listing's code page (UTF-8 under "LISTING:UNICODE").
void maybeResetListing(const CompilerOptions& options);
void profileInit(const CompilerOptions& options);
void compile1Source(std::u16string_view sourceName);
void close();
TextOutput& listing();
// Writes the time profile (text, or the statistics-file lines: main file,
// date and time, lines parsed, then one line per timer) when asked for.
// Raises zrk::Exception when the statistics file cannot be opened after
// its retries.
void printProfile();
// The message for an exception that escaped a file's phases: with the
// development environment's listing, the exception's trace goes to a dump
// file named after the main source in the object directory.
Message fatalErrorHandler(const std::exception_ptr& exception);
std::u16string getDumpFileName();

// The file the phases work on (the main file or an included file, under
// its search name) and the unit, when one was created.
const std::u16string& currentSourceName();
const eCompilationUnit* semanticTree();
uint32_t totalLines();

// Tests swap a phase's entry to make it fail; returns the entry replaced.
using PhaseEntry = void (*)(bool implementationsStep);
PhaseEntry replacePhaseEntry(int phaseNo, PhaseEntry entry);

}  // namespace zrk::compiler::driver
