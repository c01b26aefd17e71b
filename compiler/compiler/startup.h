// The top of zrkCompiler: one run over one command line.
//
// The user's additional options from the settings store join a non-empty
// command line; the options are parsed (bad ones become error messages);
// with usable options each source file is compiled in turn until one ends
// fatally or a stop is requested (Ctrl+C or the development environment's
// stop event, looked at between files). Exit codes: 0 no errors, 1 errors,
// 2 a fatal error, a stop, or unusable options (then nothing is compiled).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/Support/messageMgr.h"

namespace zrk::compiler::startup {

inline constexpr std::u16string_view settingsKey = u"Software\\Tolvern Systems\\Zarnik6\\settings";
inline constexpr std::u16string_view additionalOptionsValue = u"AdditionalCompilerOptions";

// The command line and, when it is not blank, one blank and the string
// value "AdditionalCompilerOptions" when the store holds one.
std::u16string effectiveCommandLine(std::u16string_view commandLine);

// The exit code the messages so far give: 2 for a fatal error, 1 for an
// error, else 0.
uint32_t getCompilerExitCode(const MessageManager& messages);

// The whole run, one compilation of its own; returns the process exit code.
uint32_t commandLineCompiler(std::u16string_view commandLine);

}  // namespace zrk::compiler::startup
