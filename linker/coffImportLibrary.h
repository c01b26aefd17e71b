// The COFF import library of a module: an archive of long-format import
// objects through which other modules link against its exports.
//
// Archive: "!<arch>\n", then members, each padded with "\n" to an even
// size behind a 60-byte header (name 16, date "0" 12, owner "0" 6, group
// "0" 6, mode "0" 8, decimal size 10, blank-padded, then "`\n"):
//   "/"   the linker member: the symbol count, one member-header offset per
//         symbol (both big-endian) and the NUL-terminated names, in member
//         order;
//   "//"  the long names: "<base>.dll" ended by "/\n";
//   "/0"  each import object, named "<base>.dll" through the long names:
//         the descriptor, the null descriptor, the null thunk, then one
//         object per export in ordinal order.
// Objects: machine i386 (characteristics 0x100) or AMD64 (0x20), time stamp
// 0, no optional header; each section's data is followed by its
// relocations, then come the symbol table and the string table. <slot> is
// 4 bytes on x86 and 8 on x64; R is ADDR32NB (7 on x86, 3 on x64).
//   descriptor: ".idata$2" (20 zero bytes at 100, 0xC0100040) with R
//     relocations at 120 for its offsets 0, 12 and 16 to the symbols
//     ".idata$4", ".idata$6" and ".idata$5"; ".idata$6" ("<base>.dll" and a
//     NUL at 150, 0xC0200040). Symbols: "__IMPORT_DESCRIPTOR_<base>"
//     (external, section 1), ".idata$2" (section class, section 1),
//     ".idata$6" (static, section 2), ".idata$4" and ".idata$5" (section
//     class, no section, value 0xC0000040), "__NULL_IMPORT_DESCRIPTOR" and
//     "\x7f<base>_NULL_THUNK_DATA" (external references).
//   null descriptor: ".idata$3" (20 zero bytes at 60, 0xC0100040) and the
//     external "__NULL_IMPORT_DESCRIPTOR".
//   null thunk: ".idata$5" and ".idata$4" (a zero slot each at 100 and
//     100 + <slot>, 0xC0300040 on x86, 0xC0400040 on x64) and the external
//     "\x7f<base>_NULL_THUNK_DATA".
//   export: ".text" (FF 25 and a 4-byte operand at 180, 0x60201020) with a
//     relocation at 186 to "__imp_<name>", DIR32 on x86, REL32 on x64;
//     ".idata$5" (a slot at 196) and ".idata$4" (a slot at 206 + <slot>),
//     0xC0301040 on x86, 0xC0401040 on x64, each with an R relocation to
//     ".idata$6" (the 2-byte hint, the export name and a NUL at
//     216 + 2 <slot>, 0xC0201040). All four are COMDAT sections with their
//     section-definition symbols: ".text" takes any copy and is named by
//     the thunk "<name>" (a function), the others go with it
//     (associative); "__imp_<name>" names the slot in ".idata$5";
//     "__IMPORT_DESCRIPTOR_<base>" is an external reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "linker/linkContext.h"

namespace zrk::link {

// The import library of the module's exports (the module name, the exports
// with their ordinals); empty when it exports nothing. The export objects
// are named after the symbols the exports stand for. Raises 2503 "Can't
// create import library" for a symbol name too long for its "__imp_" form.
std::vector<uint8_t> buildCoffImportLibrary(LinkContext& link);

// The base name of a module's DLL: its file name without the directory and
// without the extension from the last '.'.
std::string dllBaseName(std::string_view moduleName);

}  // namespace zrk::link
