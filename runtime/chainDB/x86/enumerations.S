# The enumerating exports, C convention (the caller removes the
# arguments): ZRK_DB_Chains, ZRK_DB_BTrees, ZRK_DB_ChainTerms and their
# 8-bit forms. Each keeps a walk (enumerationSteps.cpp) in its frame and
# asks its C++ step for a solution: none fails (Run_Fail); the last one
# returns normally; any other pushes a backtrack point (Stkb2) and returns
# keeping the frame and the point (JmpReturn1). Backtracked into, it asks
# the step for the next solution.
#
# Frame: [EBP+8] the arguments, [EBP-4] the caller's EBX, then the walk
# (WALK bytes, zeroed); backtrack points go below the walk. EBX is not
# restored when a solution is returned keeping the frame.

        .intel_syntax noprefix
        .text
        .set WALK, 16

        .macro GOT_IN_EDX
        call 8f
8:      pop edx
        add edx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        .endm

        .macro ENUMERATION name, step
        .globl zrkChainDB_\name
        .type zrkChainDB_\name, @function
zrkChainDB_\name:
        push ebp
        mov ebp, esp
        push ebx
        xor eax, eax
        .rept WALK / 4
        push eax
        .endr
.Lstep\@:
        lea eax, [ebp+8]
        lea ecx, [ebp-4-WALK]
        and esp, -16
        sub esp, 8
        push eax
        push ecx
        call \step
        lea esp, [ebp-4-WALK]
        cmp eax, 1
        jb .Lfail\@
        je .Ldone\@
        GOT_IN_EDX
        lea eax, .Lretry\@@GOTOFF[edx]
        call dword ptr zrkKernel_Stkb2@GOT[edx]
        call dword ptr zrkKernel_JmpReturn1@GOT[edx]
.Lretry\@:
        pop ebp
        jmp .Lstep\@
.Lfail\@:
        GOT_IN_EDX
        jmp dword ptr zrkKernel_Run_Fail@GOT[edx]
.Ldone\@:
        mov ebx, [ebp-4]
        leave
        ret
        .size zrkChainDB_\name, .-zrkChainDB_\name
        .endm

        ENUMERATION ZRK_DB_Chains, zrkChainDB_stepChains
        ENUMERATION ZRK_DB_BTrees, zrkChainDB_stepBTrees
        ENUMERATION ZRK_DB_ChainTerms, zrkChainDB_stepChainTerms
        ENUMERATION ZRK_DB8_Chains, zrkChainDB_stepChains8
        ENUMERATION ZRK_DB8_Btrees, zrkChainDB_stepBtrees8
        ENUMERATION ZRK_DB8_ChainTerms, zrkChainDB_stepChainTerms8

        .section .note.GNU-stack,"",@progbits
