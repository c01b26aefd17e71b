# A program whose goal sets the application exit code to 3.
        .intel_syntax noprefix
        .text
        .globl _ZARNIK_Goal
_ZARNIK_Goal:
        push 3
        call dword ptr ["__imp_?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z"]
        xor eax, eax
        ret

        .data
        .globl _ZRKStartOfDictionary
# An empty dictionary, then a word that brings the start-up stubs in.
_ZRKStartOfDictionary:
        .long -2, 0
        .long "_ZRKStartUp@0"
