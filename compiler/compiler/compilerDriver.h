// The compiler driver as the start-up sees it: the listing stream, the
// compile of one main source file, the profiles and the fatal-error
// message of a file.
//
// compile1Source runs the frame of one main file (severity bookkeeping,
// fatal-error handler, messages written after the file); the phases
// between are not built yet: runAllPhases_notYetBuilt stands in for them,
// reads the source text as the first phase will, and reports nothing.
#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "commonTools/textOutput.h"
#include "compiler/Support/message.h"

namespace zrk::compiler::driver {

// The console becomes the listing stream (ANSI code page).
void init();
// Switches the listing to the options' listing file when one is named; a
// file that cannot be created is a fatal error and the console stays.
// Then sets the listing's code page (UTF-8 under "LISTING:UNICODE").
void maybeResetListing(const CompilerOptions& options);
void profileInit(const CompilerOptions& options);
void compile1Source(std::u16string_view sourceName);
void close();
TextOutput& listing();
// Writes the time profile (text or statistics-file lines) when asked for.
// Raises zrk::Exception when the statistics file cannot be opened after
// its retries.
void printProfile();
// The message for an exception that escaped a file's phases: with the
// development environment's listing, the exception's trace goes to a dump
// file named after the main source in the object directory.
Message fatalErrorHandler(const std::exception_ptr& exception);
std::u16string getDumpFileName();

}  // namespace zrk::compiler::driver
