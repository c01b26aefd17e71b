# runTrapped(body, argument) -> trap information or 0, cdecl: runs
# body(argument) under a trap record, as compiled code would; both thread
# slots are restored on either way out. For the kernel's own C++ code that
# must stop an error (a finaliser's), and for tests.

        .intel_syntax noprefix
        .text
        .globl zrkKernel_runTrapped
        .type zrkKernel_runTrapped, @function
zrkKernel_runTrapped:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        push dword ptr fs:[0]           # [ebp-16] trap top before
        push dword ptr fs:[0x14]        # [ebp-20] backtrack top before
        call 8f
8:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        call 7f
7:      pop eax
        add eax, OFFSET 2f - 7b
        call dword ptr zrkKernel_StkTrap@GOT[ebx]
        mov esi, esp
        and esp, -16
        sub esp, 12
        push dword ptr [ebp+12]
        call dword ptr [ebp+8]
        mov esp, esi
        xor eax, eax
        jmp 3f
# The catch: ESP at the record's saved EBP, EAX the trap information.
2:      pop ebp
3:      mov ecx, [ebp-16]
        mov fs:[0], ecx
        mov ecx, [ebp-20]
        mov fs:[0x14], ecx
        lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size zrkKernel_runTrapped, . - zrkKernel_runTrapped

        .section .note.GNU-stack,"",@progbits
