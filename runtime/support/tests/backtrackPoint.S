# runUnderBacktrackPoint(body, argument), cdecl: pushes a backtrack point,
# calls body(argument) and answers 0 when body returned (the point is cut
# away) or 1 when body failed back into the point, as compiled code's
# callers of a failing routine do.

        .intel_syntax noprefix
        .text
        .globl runUnderBacktrackPoint
        .type runUnderBacktrackPoint, @function
runUnderBacktrackPoint:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        call 8f
8:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        call dword ptr zrkKernel_StackBTrack@GOT[ebx]
        test eax, eax
        jnz 1f
        and esp, -16
        sub esp, 12
        push dword ptr [ebp+12]
        call dword ptr [ebp+8]
        lea eax, [ebp-12]
        push eax
        call dword ptr zrkKernel_CutBackTrack@GOT[ebx]
        xor eax, eax
        jmp 2f
1:      mov eax, 1
2:      lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size runUnderBacktrackPoint, .-runUnderBacktrackPoint

        .section .note.GNU-stack,"",@progbits
