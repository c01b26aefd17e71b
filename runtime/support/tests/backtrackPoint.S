# Fixtures of the x86 build that stand where compiled code would: they
# push backtrack points and take the solutions of nondeterministic
# routines. Calls into C++ realign the stack first.

        .intel_syntax noprefix
        .text

        .macro GOT_IN_EBX
        call 8f
8:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        .endm

# runUnderFactCursor(cell, body, argument), cdecl: pushes a backtrack point
# whose fact cursor cell is cell (none for null), as compiled code's
# callers of a failing routine or an enumeration of a fact chain leave
# one, calls body(argument) and answers 0 when body returned (the point is
# cut away) or 1 when body failed back into the point.
        .globl runUnderFactCursor
        .type runUnderFactCursor, @function
runUnderFactCursor:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        GOT_IN_EBX
        push dword ptr [ebp+8]
        call dword ptr zrkKernel_StackBTrack3@GOT[ebx]
        test eax, eax
        jnz 1f
        and esp, -16
        sub esp, 12
        push dword ptr [ebp+16]
        call dword ptr [ebp+12]
        GOT_IN_EBX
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
        .size runUnderFactCursor, .-runUnderFactCursor

# forEachSolution(routine, arguments, count, onSolution, context), cdecl:
# calls routine (standard platform convention) with the count argument
# words under a backtrack point, then onSolution(context) after each
# solution; while that answers non-zero it fails back into the routine for
# the next. Answers 1 when onSolution stopped it (every backtrack point
# since is cut), 0 when the routine's solutions ran out.
        .globl forEachSolution
        .type forEachSolution, @function
forEachSolution:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        GOT_IN_EBX
        call dword ptr zrkKernel_StackBTrack@GOT[ebx]
        test eax, eax
        jnz 3f
        mov esi, [ebp+12]
        mov ecx, [ebp+16]
        test ecx, ecx
        jz 2f
1:      push dword ptr [esi+ecx*4-4]
        dec ecx
        jnz 1b
2:      call dword ptr [ebp+8]
        mov esi, esp                            # a solution: ESP where the routine left it
        and esp, -16
        sub esp, 12
        push dword ptr [ebp+24]
        call dword ptr [ebp+20]
        mov esp, esi
        GOT_IN_EBX
        test eax, eax
        jz 4f
        jmp dword ptr zrkKernel_Run_Fail@GOT[ebx]
4:      lea eax, [ebp-12]
        push eax
        call dword ptr zrkKernel_CutBackTrack@GOT[ebx]
        mov eax, 1
        jmp 5f
3:      xor eax, eax
5:      lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size forEachSolution, .-forEachSolution

        .section .note.GNU-stack,"",@progbits
