# callOwnConvention(routine, words, count), cdecl: pushes the continuation
# below, EBP and the count words in order, then jumps to routine; the
# routine returns onto the continuation with EBP restored (its frame pops
# it), and the continuation restores the callee-saved registers and ESP.

        .intel_syntax noprefix
        .text

        .globl zrkRun_callOwnConvention
        .type zrkRun_callOwnConvention, @function
zrkRun_callOwnConvention:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        call 1f
1:      add dword ptr [esp], OFFSET 3f - 1b    # the continuation
        push ebp
        mov esi, [ebp+12]
        mov ecx, [ebp+16]
        test ecx, ecx
        jz 2f
4:      push dword ptr [esi]
        add esi, 4
        dec ecx
        jnz 4b
2:      jmp dword ptr [ebp+8]
3:      lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size zrkRun_callOwnConvention, .-zrkRun_callOwnConvention

        .section .note.GNU-stack,"",@progbits
