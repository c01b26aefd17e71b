# Fixtures of the language's own convention (see ownConventionFixtures.h).
# Calls into C++ go through the GOT with EBX holding it, and realign the
# stack first.

        .intel_syntax noprefix
        .text

# ownConventionAdapterN: the frame is ESP plus N words; hands the words and
# N to ownConventionRecorded, then returns onto the continuation.
        .macro ADAPTER count
        .globl ownConventionAdapter\count
        .type ownConventionAdapter\count, @function
ownConventionAdapter\count:
        lea ebp, [esp + 4 * \count]
        mov eax, esp
        and esp, -16
        sub esp, 8
        push \count
        push eax
        call ownConventionRecorded
        mov esp, ebp
        pop ebp
        ret
        .size ownConventionAdapter\count, .-ownConventionAdapter\count
        .endm

        ADAPTER 2
        ADAPTER 3

# collectSolutions(routine, list, out), cdecl.
        .globl collectSolutions
        .type collectSolutions, @function
collectSolutions:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        sub esp, 4                              # [ebp-16]: the element
        call 8f
8:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        call dword ptr zrkKernel_StackBTrack@GOT[ebx]
        test eax, eax
        jnz 3f
        lea eax, [ebp-16]
        call 1f
1:      add dword ptr [esp], OFFSET 2f - 1b     # the continuation
        push ebp
        push dword ptr [ebp+12]
        push eax
        jmp dword ptr [ebp+8]
2:      mov eax, [ebp+16]                       # a solution
        mov ecx, [eax]
        inc ecx
        mov [eax], ecx
        mov edx, [ebp-16]
        mov [eax+ecx*4], edx
        call 9f
9:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 9b)
        jmp dword ptr zrkKernel_Run_Fail@GOT[ebx]
3:      lea esp, [ebp-12]                       # the routine failed
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size collectSolutions, .-collectSolutions

# Thunk placeholders in a code section, as the compiler writes them: the
# reference at [esp+4] (a C-convention call's first argument), and in ECX.
        .p2align 4
        .globl stackThunkPlaceholder
stackThunkPlaceholder:
        .byte 0xF4, 0x04
        .fill 14, 1, 0xF4
        .globl ecxThunkPlaceholder
ecxThunkPlaceholder:
        .byte 0x81, 0xC1, 0xFF, 0xFF, 0x00, 0x00
        .fill 10, 1, 0xF4

        .section .note.GNU-stack,"",@progbits
