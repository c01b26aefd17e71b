# A DLL with the start-up stubs: an empty goal and dictionary, and the
# exported routine "answer", which returns 42.
        .intel_syntax noprefix
        .text
        .globl _ZARNIK_Goal
_ZARNIK_Goal:
        xor eax, eax
        ret

        .globl answer
answer:
        mov eax, 42
        ret

        .data
        .globl _ZRKStartOfDictionary
_ZRKStartOfDictionary:
        .long -2, 0
        .long "_ZRKDllMain@12"

        .section .drectve, "yn"
        .ascii " -export:answer"
