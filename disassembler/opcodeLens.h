// The boundary of the opcodeLens library: the one routine it exports, the
// callbacks it takes from the debugger and the flag bits of a call.
//
// A caller hands over the bytes of one instruction already read from the
// debuggee, the instruction's address, a few flag bits and two callbacks; it
// receives a fresh line of text on the collected heap and the address of the
// next instruction. The library reports no errors: encodings it does not know
// print "???".
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"

namespace zrk {

// The system's two-valued enumeration as it crosses library boundaries:
// false is 1 and true is 2.
enum class boolean : int32_t { False = 1, True = 2 };

}  // namespace zrk

namespace zrk::opcodeLens {

// Copies `size` bytes of debuggee memory at `address` into `buffer`; the
// value boolean::False (1) is failure, every other value success.
using readMemoryFunction = boolean(ZRK_STDCALL*)(int64_t address, void* buffer, int32_t size);

// The symbol name of `address`, or null; the text "???" also means no name.
// The text must stay valid until the export's call returns.
using getNameByAddressFunction = const char16_t*(ZRK_STDCALL*)(int64_t address);

// dbg_Disasm_Flags: bits of the flag word; every other bit is ignored.
using dbg_Disasm_Flags = uint16_t;
inline constexpr dbg_Disasm_Flags addressColumnFlag = 0x02;
inline constexpr dbg_Disasm_Flags bytesColumnFlag = 0x04;
inline constexpr dbg_Disasm_Flags longModeFlag = 0x10;

// The export's bytes argument carries no length: it always points at the
// bytes the debugger fetched for one instruction, which are this many.
inline constexpr int instructionWindow = 30;

// Characters of the returned line, terminator included.
inline constexpr int lineCapacity = 768;

// The link name under which the debugger finds the export.
inline constexpr const char* getAssemblerCommandLinkName =
    "?debug_GetAssemblerCommand@@YAXP6G?AW4boolean@_builtIn_class@@_JPAXH@ZP6GPBG0@Z_JGQAEQAPAGQA_J@Z";

}  // namespace zrk::opcodeLens

// Decodes the instruction at `address` from `bytes` (at least
// instructionWindow readable bytes). Stores through `text` a new line of
// lineCapacity UTF-16 characters on the collected heap (never freed by the
// caller) and through `nextAddress` the address plus the instruction's length
// (at least 1, wrapping modulo 2^64). Raises the kernel's heap-exhausted
// error when the line cannot be allocated.
void debug_GetAssemblerCommand(zrk::opcodeLens::readMemoryFunction readMemory,
                               zrk::opcodeLens::getNameByAddressFunction getNameByAddress,
                               int64_t address, zrk::opcodeLens::dbg_Disasm_Flags flags,
                               const uint8_t* bytes, char16_t** text, int64_t* nextAddress);
