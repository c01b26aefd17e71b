# The kernel's primitives of the execution model, with exactly the
# register contracts generated code is compiled against. Records:
#   backtrack record  {previous top, trap top, retry address, fact cursor cell, EBP}
#   trap record       {next, traphandler, catch address, backtrack top, EBP}
# FS:[0] is the trap top (chain end 0xFFFFFFFF), FS:[0x14] the backtrack top.
#
# The library is position-independent: addresses of routines of this file
# are formed relative to EIP, and calls into C++ go to hidden symbols, so
# that no text relocation arises. Calls into C++ realign the stack first:
# generated code keeps no alignment, the compiler's code expects 16 bytes.

        .intel_syntax noprefix
        .text

        .macro ROUTINE name
        .globl zrkKernel_\name
        .type zrkKernel_\name, @function
zrkKernel_\name:
        .endm

        .macro END name
        .size zrkKernel_\name, .-zrkKernel_\name
        .endm

# Pushes the address of label (EIP-relative; changes no register).
        .macro PUSH_ADDRESS label
        call 9f
9:      add dword ptr [esp], OFFSET \label - 9b
        .endm

# Pushes the backtrack record {backtrack top, trap top, EAX, cursor, EBP}
# and makes it the backtrack top.
        .macro PUSH_BACKTRACK_RECORD cursor
        push ebp
        push \cursor
        push eax
        push dword ptr fs:[0]
        push dword ptr fs:[0x14]
        mov fs:[0x14], esp
        .endm

# Stkb2: EAX = retry address. Pushes {backtrack top, trap top, EAX, 0, EBP}
# and returns with it on the stack. Changes ECX.
ROUTINE Stkb2
        pop ecx
        PUSH_BACKTRACK_RECORD 0
        jmp ecx
END Stkb2

# Stkb3: as Stkb2 with word 3 = EBX, the fact cursor cell.
ROUTINE Stkb3
        pop ecx
        PUSH_BACKTRACK_RECORD ebx
        jmp ecx
END Stkb3

# Run_Fail: resumes at the newest backtrack record's retry address with
# both tops restored and ESP at its saved EBP; without one, error 17.
ROUTINE Run_Fail
        mov ecx, fs:[0x14]
        test ecx, ecx
        jz 1f
        mov esp, ecx
        pop dword ptr fs:[0x14]
        pop dword ptr fs:[0]
        pop ecx
        add esp, 4
        jmp ecx
1:      and esp, -16
        call zrkKernel_raiseStackCorrupted
        ud2
END Run_Fail

ROUTINE Run_Succeed
        ret
END Run_Succeed

# Drops the backtrack records below limit (unsigned): the backtrack top
# becomes the first record at or above it, or 0. Changes EAX.
        .macro CUT_BELOW limit
        mov eax, fs:[0x14]
1:      test eax, eax
        jz 2f
        cmp eax, \limit
        jae 2f
        mov eax, [eax]
        jmp 1b
2:      mov fs:[0x14], eax
        .endm

# Cut_Zarnik: drops the backtrack records below EBP. Changes EAX.
ROUTINE Cut_Zarnik
        CUT_BELOW ebp
        ret
END Cut_Zarnik

# CutBackTrack(position), caller removes: drops the records below position.
ROUTINE CutBackTrack
        mov ecx, [esp+4]
        CUT_BELOW ecx
        ret
END CutBackTrack

# LocalCut2(position): drops the records below position, restores the trap
# top from the oldest one dropped, sets ESP to position and returns.
# Changes EAX, ECX, EDX, ESI.
ROUTINE LocalCut2
        pop edx
        mov ecx, [esp]
        mov eax, fs:[0x14]
        xor esi, esi
1:      test eax, eax
        jz 2f
        cmp eax, ecx
        jae 2f
        mov esi, eax
        mov eax, [eax]
        jmp 1b
2:      mov fs:[0x14], eax
        test esi, esi
        jz 3f
        mov esi, [esi+4]
        mov fs:[0], esi
3:      mov esp, ecx
        jmp edx
END LocalCut2

# StkTrap: EAX = catch address. Pushes {trap top, traphandler, EAX,
# backtrack top, EBP}, makes it the trap top and returns. Changes ECX.
ROUTINE StkTrap
        mov ecx, [esp]
        mov [esp], ebp
        push dword ptr fs:[0x14]
        push eax
        PUSH_ADDRESS zrkKernel_traphandler
        push dword ptr fs:[0]
        mov fs:[0], esp
        jmp ecx
END StkTrap

# RemoveTrap(position), caller removes: drops every registration record
# below position, restores the backtrack top from the oldest trap dropped
# and leaves ESP at position - 4. Changes EAX, ECX, EDX.
ROUTINE RemoveTrap
        mov ecx, [esp+4]
        mov eax, fs:[0]
        xor edx, edx
1:      cmp eax, -1
        je 2f
        cmp eax, ecx
        jae 2f
        mov edx, eax
        mov eax, [eax]
        jmp 1b
2:      mov fs:[0], eax
        test edx, edx
        jz 3f
        mov edx, [edx+12]
        mov fs:[0x14], edx
3:      mov edx, [esp]
        lea esp, [ecx-4]
        jmp edx
END RemoveTrap

# TrapFail(info): jumps to the catch address of the nearest trap record
# with EAX = info, ESP at its word 4, the trap top and backtrack top
# restored from it. Foreign records before it are dropped unrun. Without a
# trap record the chain is left as it is and info is raised as the kernel
# exception.
ROUTINE TrapFail
        mov eax, [esp+4]
        call 1f
1:      pop edx
        add edx, OFFSET zrkKernel_traphandler - 1b
        mov ecx, fs:[0]
2:      cmp ecx, -1
        je 4f
        cmp [ecx+4], edx
        je 3f
        mov ecx, [ecx]
        jmp 2b
3:      mov edx, [ecx]
        mov fs:[0], edx
        mov edx, [ecx+12]
        mov fs:[0x14], edx
        lea esp, [ecx+16]
        jmp dword ptr [ecx+8]
4:      and esp, -16
        sub esp, 12
        push eax
        call zrkKernel_raiseUncaught
        ud2
END TrapFail

# JmpReturn1: returns from the current frame to [EBP+4] with EBP := [EBP],
# leaving ESP (and any records in the frame) where it is.
ROUTINE JmpReturn1
        add esp, 4
        mov edx, ebp
        mov ebp, [edx]
        jmp dword ptr [edx+4]
END JmpReturn1

ROUTINE Succeed_Zarnik
        pop ebp
        ret
END Succeed_Zarnik

# ErrorExit_Zarnik: jumped to with (code, saved EBP, continuation) on the
# stack: raises code with ZRK_ErrorExit, the continuation as return address.
ROUTINE ErrorExit_Zarnik
        pop eax
        pop ebp
        pop ecx
        push eax
        push ecx
        jmp zrkKernel_ZRK_ErrorExit
END ErrorExit_Zarnik

# ZRK_ErrorExit(code), stdcall: raise address = return address - 1, stack
# position = the return address's slot; no hook, no text.
ROUTINE ZRK_ErrorExit
        mov eax, [esp]
        mov ecx, esp
        mov edx, [esp+4]
        and esp, -16
        sub esp, 4
        push ecx
        push eax
        push edx
        call zrkKernel_errorExit
        ud2
END ZRK_ErrorExit

# StackBTrack() -> bool: returns 0 with a backtrack record (retry: the
# second return below) and the return address left on the stack; when
# backtracked into, returns 1 with ESP as before the call.
ROUTINE StackBTrack
        xor eax, eax
        push ebp
        push 0
        PUSH_ADDRESS .LsecondReturn
        push dword ptr fs:[0]
        push dword ptr fs:[0x14]
        mov fs:[0x14], esp
        jmp dword ptr [esp+20]
.LsecondReturn:
        pop ebp
        mov eax, 1
        ret
END StackBTrack

# StackBTrack3(cell) -> bool, callee removes: as StackBTrack with word 3 =
# cell; EBX holds the cell afterwards.
ROUTINE StackBTrack3
        mov ebx, [esp+4]
        pop eax
        mov [esp], eax
        xor eax, eax
        push ebp
        push ebx
        PUSH_ADDRESS .LsecondReturn
        push dword ptr fs:[0]
        push dword ptr fs:[0x14]
        mov fs:[0x14], esp
        jmp dword ptr [esp+20]
END StackBTrack3

# StackTrap() -> info or null: returns null with a trap record and the
# return address left on the stack; when an exception is caught there,
# returns again with the trap information and ESP as before the call.
ROUTINE StackTrap
        push ebp
        push dword ptr fs:[0x14]
        PUSH_ADDRESS .LcatchReturn
        PUSH_ADDRESS zrkKernel_traphandler
        push dword ptr fs:[0]
        mov fs:[0], esp
        xor eax, eax
        jmp dword ptr [esp+20]
.LcatchReturn:
        pop ebp
        ret
END StackTrap

# GetSP: the caller's ESP once this call has returned.
ROUTINE GetSP
        lea eax, [esp+4]
        ret
END GetSP

# GetBackTrack: the address of its own return address.
ROUTINE GetBackTrack
        mov eax, esp
        ret
END GetBackTrack

# Lowers ESP by EAX bytes, touching every page on the way so that the
# stack guard is met in order. Changes EAX and ECX.
        .macro PROBE_AND_LOWER
1:      cmp eax, 4096
        jb 2f
        sub esp, 4096
        test [esp], eax
        sub eax, 4096
        jmp 1b
2:      sub esp, eax
        test [esp], eax
        .endm

# AllocTemp(size) -> block, callee removes: the caller's ESP lowered by
# size and rounded down to 16 bytes.
ROUTINE AllocTemp
        pop ecx
        pop eax
        PROBE_AND_LOWER
        and esp, -16
        mov eax, esp
        jmp ecx
END AllocTemp

# CallEventHandler7(handler, object, first, second) -> int, stdcall: calls
# a predicate of the language's convention: continuation and EBP, then the
# object (when not null), first, second and the result cell's address.
ROUTINE CallEventHandler7
        push ebp
        mov ebp, esp
        push esi
        push edi
        push ebx
        sub esp, 4
        PUSH_ADDRESS .LeventContinuation
        push ebp
        mov eax, [ebp+12]
        test eax, eax
        jz 1f
        push eax
1:      push dword ptr [ebp+16]
        push dword ptr [ebp+20]
        lea eax, [ebp-16]
        push eax
        jmp dword ptr [ebp+8]
.LeventContinuation:
        mov eax, [ebp-16]
        lea esp, [ebp-12]
        pop ebx
        pop edi
        pop esi
        pop ebp
        ret 16
END CallEventHandler7

# traphandler: the handler word of every trap record.
ROUTINE traphandler
        jmp zrkKernel_trapHandlerBody
END traphandler

# The resume routines, reached through the context the trap handler set:
# ESP = the trap record, EAX = the trap information.
        .globl zrkKernel_resumeAfterOverflow
        .hidden zrkKernel_resumeAfterOverflow
zrkKernel_resumeAfterOverflow:
        pushad
        mov ebp, esp
        and esp, -16
        call zrkKernel_rearmStackGuard
        mov esp, ebp
        popad
        .globl zrkKernel_resumeAtTrap
        .hidden zrkKernel_resumeAtTrap
zrkKernel_resumeAtTrap:
        mov ecx, fs:[0]
1:      cmp ecx, esp
        jae 2f
        mov ecx, [ecx]
        jmp 1b
2:      mov fs:[0], ecx
        mov ebp, [esp+16]
        mov esi, esp
        mov edi, eax
        and esp, -16
        sub esp, 12
        push eax
        call zrkKernel_raisingStep
        # The hook let an exception escape: take the trap record here.
        mov esp, esi
        mov eax, edi
        mov ecx, [esp]
        mov fs:[0], ecx
        mov ecx, [esp+12]
        mov fs:[0x14], ecx
        mov ecx, [esp+8]
        add esp, 16
        jmp ecx

# callGuarded(function, data, info) -> 0, or 1 when an exception escaped
# from the call: calls function(info), or function(data, info) when data
# is not null, under a registration record whose handler takes every
# exception.
        .globl zrkKernel_callGuarded
        .hidden zrkKernel_callGuarded
zrkKernel_callGuarded:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        push ebp
        PUSH_ADDRESS .LguardHandler
        push dword ptr fs:[0]
        mov fs:[0], esp
        and esp, -16
        mov eax, [ebp+12]
        test eax, eax
        jz 1f
        sub esp, 8
        push dword ptr [ebp+16]
        push eax
        call dword ptr [ebp+8]
        jmp 2f
1:      sub esp, 12
        push dword ptr [ebp+16]
        call dword ptr [ebp+8]
2:      xor eax, eax
.LguardLanding:
        lea esp, [ebp-24]
        pop dword ptr fs:[0]
        add esp, 8
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
# handler(record, frame, context, dispatcher context), stdcall.
.LguardHandler:
        mov eax, [esp+4]
        test dword ptr [eax+4], 0x16
        jnz 3f
        mov ecx, [esp+12]
        mov edx, [esp+8]
        mov [ecx+0xC4], edx
        mov edx, [edx+8]
        mov [ecx+0xB4], edx
        mov dword ptr [ecx+0xB0], 1
        call 4f
4:      pop edx
        add edx, OFFSET .LguardLanding - 4b
        mov [ecx+0xB8], edx
        test dword ptr [eax+4], 1
        jz 5f
        and esp, -16
        sub esp, 12
        push ecx
        call zrkPlatform_resumeContext
5:      xor eax, eax
        ret 16
3:      mov eax, 1
        ret 16

# RunTrappedProgramWithDiagnostics(routine) -> unsigned, stdcall: runs the
# routine under a registration record {next, handler, backtrack top, EBP}
# whose handler reports any exception and lands below with its code.
ROUTINE RunTrappedProgramWithDiagnostics
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        push ebp
        push dword ptr fs:[0x14]
        PUSH_ADDRESS .LtrappedHandler
        push dword ptr fs:[0]
        mov fs:[0], esp
        and esp, -16
        call zrkKernel_clearApplicationExitCode
        call dword ptr [ebp+8]
        call zrkKernel_applicationExitCode
        .globl zrkKernel_trappedProgramLanding
        .hidden zrkKernel_trappedProgramLanding
zrkKernel_trappedProgramLanding:
        lea esp, [ebp-28]
        pop dword ptr fs:[0]
        add esp, 4
        pop dword ptr fs:[0x14]
        add esp, 4
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret 4
.LtrappedHandler:
        jmp zrkKernel_trappedProgramHandler
END RunTrappedProgramWithDiagnostics

        .section .note.GNU-stack,"",@progbits
