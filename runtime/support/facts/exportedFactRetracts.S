# The nondeterministic fact exports, standard platform convention. Each
# keeps a retract walk (factRetracts.h) in its frame and asks its C++
# steps for solutions: no solution fails (Run_Fail); the one solution of a
# deterministic retract returns normally, removing the arguments; any
# other solution pushes a backtrack point (Stkb3), whose fact cursor cell
# is the walk's cursor for a solution from a chain, reports a chain's
# unlink with that point standing, and returns keeping the frame and the
# point (JmpReturn1). Backtracked into, it asks for the next solution.
#
# Frame: [EBP+8] the arguments, [EBP-4] the caller's EBX, then the walk
# (WALK bytes, its cursor first); backtrack points go below the walk.
# EBX is not restored when a solution is returned keeping the frame.

        .intel_syntax noprefix
        .text
        .set WALK, 64

        .macro GOT_IN_EDX
        call 8f
8:      pop edx
        add edx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        .endm

        .macro NONDETERMINISTIC name, begin, next, bytes
        .globl zrkRun_\name
        .type zrkRun_\name, @function
zrkRun_\name:
        push ebp
        mov ebp, esp
        push ebx
        sub esp, WALK
        lea eax, [ebp+8]
        lea ecx, [ebp-4-WALK]
        and esp, -16
        sub esp, 8
        push eax
        push ecx
        call \begin
.Lresult\@:
        lea esp, [ebp-4-WALK]
        cmp eax, 1
        jb .Lfail\@
        je .Ldone\@
        xor ebx, ebx
        cmp eax, 3
        jne 1f
        lea ebx, [ebp-4-WALK]
1:      GOT_IN_EDX
        lea eax, .Lretry\@@GOTOFF[edx]
        call dword ptr zrkKernel_Stkb3@GOT[edx]
        test ebx, ebx
        jz 2f
        and esp, -16
        sub esp, 12
        lea ecx, [ebp-4-WALK]
        push ecx
        call zrkRun_finishRetractOfWalk
        lea esp, [ebp-24-WALK]
        GOT_IN_EDX
2:      call dword ptr zrkKernel_JmpReturn1@GOT[edx]
.Lretry\@:
        pop ebp
        lea ecx, [ebp-4-WALK]
        and esp, -16
        sub esp, 12
        push ecx
        call \next
        jmp .Lresult\@
.Lfail\@:
        GOT_IN_EDX
        jmp dword ptr zrkKernel_Run_Fail@GOT[edx]
.Ldone\@:
        mov ebx, [ebp-4]
        leave
        ret \bytes
        .size zrkRun_\name, .-zrkRun_\name
        .endm

        NONDETERMINISTIC RetractFullTermClassWCTS, zrkRun_beginRetractClass, zrkRun_nextRetractFullTerm, 8
        NONDETERMINISTIC RetractFullTermObjectWCTS, zrkRun_beginRetractObject, zrkRun_nextRetractFullTerm, 12
        NONDETERMINISTIC RetractClassFactWithAssignmentWCTS, zrkRun_beginRetractClassWithAssignment, zrkRun_nextRetractWithAssignment, 8
        NONDETERMINISTIC RetractObjectFactWithAssignmentWCTS, zrkRun_beginRetractObjectWithAssignment, zrkRun_nextRetractWithAssignment, 12

        .section .note.GNU-stack,"",@progbits
