# As dynamicCall.s, but the goal sets no exit code after the load: the
# DLL's start-up ran under the last-resort handler, which reset the exit
# code 5 to 0.
        .intel_syntax noprefix
        .text
        .globl _ZARNIK_Goal
_ZARNIK_Goal:
        push 5
        call dword ptr ["__imp_?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z"]
        push offset cell
        push offset procedure
        push offset library
        call dword ptr ["__imp_?LoadProcAddress@RunTime@ZRK@@YGP6GHXZQBGQBDPAP6GHXZ@Z"]
        call eax
        xor eax, eax
        ret

        .data
        .globl _ZRKStartOfDictionary
_ZRKStartOfDictionary:
        .long -2, 0
        .long "_ZRKStartUp@0"
library:
        .short 'a', 'n', 's', 'w', 'e', 'r', '.', 'd', 'l', 'l', 0
procedure:
        .asciz "answer"
        .balign 4
cell:
        .long 0
