// The two machines the compiler can target, and their platform names.
#pragma once
#include <string>
#include <string_view>

namespace zrk::compiler::targetTypes {

enum class MachineType { machine_X86, machine_X64 };

// "Win32" or "x64".
std::u16string machine2string(MachineType machine);
// Never fails: "Win32" / "x64" in any case, else a text holding "32", else
// one holding "64"; anything else is x86.
MachineType string2machine(std::u16string_view text);
// "Win32" -> "32bit", "x64" -> "64bit" (exact case); other texts unchanged.
std::u16string convertNewName(std::u16string_view text);

}  // namespace zrk::compiler::targetTypes
