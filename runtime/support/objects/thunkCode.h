// The thunks that redirect inherited methods: a thunk adds a constant to
// the object reference and jumps to the method. The compiler writes a
// placeholder where the constant depends on the layout of inherited
// classes, and the run time rewrites it in place once that layout is known.
//
// Placeholders as the compiler writes them (16 bytes reserved; F4 is HLT):
// - reference on the stack: F4, the reference's stack offset from ESP as
//   one byte below 128 (then F4) or two bytes low first (the high byte is
//   below 80 hex, so never F4), then F4 up to 16 bytes; a constructor thunk
//   keeps the constructor's address from byte 4;
// - reference in ECX: 81 C1 FF FF 00 00 (add ecx, 0FFFFh) then nine F4
//   (15 bytes); the x64 compiler's form has the prefix 48 (16 bytes).
//
// A rewritten thunk is 32-bit code: add [esp + offset], constant (83 with a
// byte constant below 128, else 81; ModRM 04 without offset, 44 with an
// offset byte up to 127, 84 with four; SIB 24), or add ecx, constant in
// the register form's own encoding; then E9 and the jump's 32-bit relative
// target.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

// What existing code at an address adds to the reference and where it
// jumps: the decoding of a rewritten (or compiled) thunk; code that is no
// thunk is the method itself (0, its own address).
struct ThunkEffect {
  int32_t added;
  uintptr_t target;
};

// Decodes the thunk at code: 81 (32-bit constant) or 83 (8-bit, sign
// extended) with any ModRM form (register, or stack with SIB and 0, 1 or 4
// displacement bytes), then E9 (32-bit) or EB (8-bit) relative jump.
// Another jump raises the internal error "getNestedOffsetAndAddress :
// unknown thunk code".
ThunkEffect decodeThunk(const uint8_t* code);

// Rewrites the placeholder at code into a thunk adding constant and
// jumping to target; a target of 0 is the constructor address the
// placeholder carries at byte 4. Bytes are written through an address that
// the caller made writable. An unknown placeholder raises the internal
// error "InitializeThunks : unknown thunk placeholder".
void rewriteThunk(uint8_t* code, int32_t constant, uintptr_t target);

// The bytes a rewrite may touch.
inline constexpr uint32_t thunkPlaceholderBytes = 16;

}  // namespace ZRK::RunTime
