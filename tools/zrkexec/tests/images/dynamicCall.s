# A program whose goal sets the exit code 5, loads "answer" from
# answer.dll on demand (LoadProcAddress), calls it and sets its answer as
# the exit code.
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
        push eax
        call dword ptr ["__imp_?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z"]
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
