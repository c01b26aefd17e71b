# Small routines that stand in for generated code: they call the kernel's
# primitives with their register contracts and write what they observe
# into an array of words (the first argument, kept in EDI). Each is a cdecl
# routine for the C++ tests. Calls go through the GOT, with EBX holding it.

        .intel_syntax noprefix
        .text

        .macro FIXTURE name
        .globl \name
        .type \name, @function
\name:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        mov edi, [ebp+8]
        SETGOT
        .endm

        .macro LEAVE_FIXTURE
        lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .endm

        .macro SETGOT
        call 8f
8:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        .endm

        .macro KCALL name
        call dword ptr zrkKernel_\name@GOT[ebx]
        .endm

        .macro LOADADDR reg, label
        call 7f
7:      pop \reg
        add \reg, OFFSET \label - 7b
        .endm

        .macro SAVE_TOPS at
        mov eax, fs:[0x14]
        mov [edi+\at], eax
        mov eax, fs:[0]
        mov [edi+\at+4], eax
        .endm

# o: 0 backtrack top, 4 trap top, 8 ESP before Stkb2, 12 backtrack top
# after, 16 ESP after, 20 ESP at retry, 24/28 tops at retry, 32 the word at
# ESP on retry, 36 EBP
FIXTURE fixtureStkb2ThenFail
        SAVE_TOPS 0
        mov [edi+36], ebp
        mov [edi+8], esp
        LOADADDR eax, 1f
        KCALL Stkb2
        mov eax, fs:[0x14]
        mov [edi+12], eax
        mov [edi+16], esp
        KCALL Run_Fail
        ud2
1:      mov [edi+20], esp
        SAVE_TOPS 24
        mov eax, [esp]
        mov [edi+32], eax
        pop ebp
        LEAVE_FIXTURE

# Three backtrack records A > B > C; o: 0 A, 4 B, 8 C, 12 top after
# Cut_Zarnik with EBP = B, 16 after CutBackTrack(A), 20 after
# CutBackTrack(A + 20), 24 top before, 28 ESP change of CutBackTrack, 32 top
# after Cut_Zarnik with EBP below C.
FIXTURE fixtureCuts
        mov eax, fs:[0x14]
        mov [edi+24], eax
        LOADADDR eax, 9f
        KCALL Stkb2
        mov [edi], esp
        KCALL Stkb2
        mov [edi+4], esp
        KCALL Stkb2
        mov [edi+8], esp
        mov esi, ebp
        lea ebp, [esp-64]
        KCALL Cut_Zarnik
        mov eax, fs:[0x14]
        mov [edi+32], eax
        mov ebp, [edi+4]
        KCALL Cut_Zarnik
        mov ebp, esi
        mov eax, fs:[0x14]
        mov [edi+12], eax
        mov edx, esp
        push dword ptr [edi]
        KCALL CutBackTrack
        add esp, 4
        sub edx, esp
        mov [edi+28], edx
        mov eax, fs:[0x14]
        mov [edi+16], eax
        mov eax, [edi]
        add eax, 20
        push eax
        KCALL CutBackTrack
        add esp, 4
        mov eax, fs:[0x14]
        mov [edi+20], eax
        LEAVE_FIXTURE
9:      ud2

# P = ESP; trap T1, backtrack B1, trap T2, backtrack B2, then LocalCut2(P).
# o: 0 P, 4 T1, 8 B1, 12 T2, 16 B2, 20 ESP after, 24/28 tops after,
# 32/36 tops before.
FIXTURE fixtureLocalCut
        SAVE_TOPS 32
        mov [edi], esp
        LOADADDR eax, 9f
        KCALL StkTrap
        mov [edi+4], esp
        KCALL Stkb2
        mov [edi+8], esp
        LOADADDR eax, 9f
        KCALL StkTrap
        mov [edi+12], esp
        KCALL Stkb2
        mov [edi+16], esp
        push dword ptr [edi]
        KCALL LocalCut2
        mov [edi+20], esp
        SAVE_TOPS 24
        mov eax, [edi+36]
        mov fs:[0], eax
        LEAVE_FIXTURE
9:      ud2

# P = GetSP(); StackTrap; a foreign record; Stkb2; RemoveTrap(P).
# o: 0 P, 4 StackTrap's first result, 8 ESP after RemoveTrap (before the
# caller removes its argument), 12/16 tops after, 20/24 tops before,
# 28 ESP after RemoveTrap(40: ESP - 256) with 32/36 the tops after that.
FIXTURE fixtureRemoveTrap
        SAVE_TOPS 20
        KCALL GetSP
        mov [edi], eax
        KCALL StackTrap
        mov [edi+4], eax
        push ebp
        push 0
        push dword ptr fs:[0]
        mov fs:[0], esp
        LOADADDR eax, 9f
        KCALL Stkb2
        push dword ptr [edi]
        KCALL RemoveTrap
        mov [edi+8], esp
        add esp, 4
        SAVE_TOPS 12
        lea eax, [esp-256]
        mov [edi+40], eax
        push eax
        KCALL RemoveTrap
        mov [edi+28], esp
        SAVE_TOPS 32
        LEAVE_FIXTURE
9:      ud2

# fixtureTrapped(o, body, argument) -> trap information or 0: pushes a
# trap record, calls body(argument) three frames deeper; o: 0 trap record,
# 4 ESP at the catch, 8/12 tops at the catch, 16/20 tops before, 24 EBP
# at the catch, 28 EBP of the fixture.
FIXTURE fixtureTrapped
        SAVE_TOPS 16
        mov [edi+28], ebp
        LOADADDR eax, 2f
        KCALL StkTrap
        mov [edi], esp
        call 3f
        mov eax, [edi+20]
        mov fs:[0], eax
        xor eax, eax
        LEAVE_FIXTURE
2:      pop ebp
        mov edi, [ebp+8]
        lea ecx, [esp-4]
        mov [edi+4], ecx
        mov [edi+24], ebp
        mov edx, eax
        SAVE_TOPS 8
        mov eax, edx
        LEAVE_FIXTURE
3:      push ebp
        mov ebp, esp
        call 4f
        pop ebp
        ret
4:      push ebp
        mov ebp, esp
        call 5f
        pop ebp
        ret
5:      push ebp
        mov ebp, esp
        mov eax, [edi+28]
        and esp, -16
        sub esp, 12
        push dword ptr [eax+16]
        call dword ptr [eax+12]
        mov esp, ebp
        pop ebp
        ret

# A trapped body: bodyTrapFailPastForeign(words) pushes a foreign
# registration record with handler words[1], then TrapFail(words[0]).
        .globl bodyTrapFailPastForeign
        .type bodyTrapFailPastForeign, @function
bodyTrapFailPastForeign:
        mov ecx, [esp+4]
        push ebp
        push dword ptr [ecx+4]
        push dword ptr fs:[0]
        mov fs:[0], esp
        SETGOT
        push dword ptr [ecx]
        KCALL TrapFail
        ud2

# bodyBacktrackThenFault: pushes a backtrack record, then reads through a
# null pointer with an instruction other than the single-fact read.
        .globl bodyBacktrackThenFault
        .type bodyBacktrackThenFault, @function
bodyBacktrackThenFault:
        SETGOT
        LOADADDR eax, 1f
        KCALL Stkb2
        xor eax, eax
        mov ecx, [eax]
1:      ud2

# bodyErrorExitZarnik(code): jumps to ErrorExit_Zarnik with the language's
# convention (code, EBP, continuation); the continuation is
# errorExitContinuation.
        .globl bodyErrorExitZarnik
        .type bodyErrorExitZarnik, @function
        .globl errorExitContinuation
bodyErrorExitZarnik:
        mov edx, [esp+4]
        SETGOT
        LOADADDR eax, errorExitContinuation
        push eax
        push ebp
        push edx
        jmp dword ptr zrkKernel_ErrorExit_Zarnik@GOT[ebx]
errorExitContinuation:
        ud2

# The conventional routine's trap: P = GetSP(); StackTrap; on the first
# (null) return call body() and finish with RemoveTrap(P). o: 0 returns of
# StackTrap, 4 P, 8 second result, 12 ESP after it, 16/20 tops at the end,
# 24/28 tops before, 32 ESP after RemoveTrap and its argument.
FIXTURE fixtureStackTrap
        SAVE_TOPS 24
        mov dword ptr [edi], 0
        KCALL GetSP
        mov [edi+4], eax
        KCALL StackTrap
        mov edi, [ebp+8]
        inc dword ptr [edi]
        test eax, eax
        jnz 1f
        mov esi, esp
        and esp, -16
        call dword ptr [ebp+12]
        mov esp, esi
        SETGOT
        push dword ptr [edi+4]
        KCALL RemoveTrap
        add esp, 4
        mov [edi+32], esp
        jmp 2f
1:      mov [edi+8], eax
        mov [edi+12], esp
2:      SAVE_TOPS 16
        LEAVE_FIXTURE

# StackBTrack returns 0, Run_Fail brings it back with 1. o: 0 count of
# returns, 4 first result, 8 second result, 12 local after the second
# return, 16 ESP after it, 20 ESP before the call.
FIXTURE fixtureStackBTrack
        sub esp, 8
        mov dword ptr [ebp-16], 0x1234
        mov dword ptr [edi], 0
        mov [edi+20], esp
        KCALL StackBTrack
        mov edi, [ebp+8]
        inc dword ptr [edi]
        mov ecx, [edi]
        mov [edi+ecx*4], eax
        test eax, eax
        jnz 1f
        SETGOT
        KCALL Run_Fail
1:      mov eax, [ebp-16]
        mov [edi+12], eax
        mov [edi+16], esp
        LEAVE_FIXTURE

# StackBTrack3(cell) with cell = o + 40: o: 0 EBX after the first return,
# 4 word 3 of the record, 8 and 12 the results, 16 returns; between the two
# returns calls the hook at o[9] (cdecl, no arguments).
FIXTURE fixtureStackBTrack3
        mov dword ptr [edi+16], 0
        lea eax, [edi+40]
        push eax
        KCALL StackBTrack3
        mov edi, [ebp+8]
        inc dword ptr [edi+16]
        mov ecx, [edi+16]
        mov [edi+ecx*4+4], eax
        test eax, eax
        jnz 1f
        mov [edi], ebx
        mov eax, fs:[0x14]
        mov eax, [eax+12]
        mov [edi+4], eax
        mov esi, esp
        and esp, -16
        call dword ptr [edi+36]
        mov esp, esi
        SETGOT
        KCALL Run_Fail
1:      LEAVE_FIXTURE

# A language-convention frame left with JmpReturn1. o: 0 ESP in the callee
# before JmpReturn1, 4 ESP at the continuation, 8 EBP there, 12 the
# fixture's EBP.
FIXTURE fixtureJmpReturn1
        mov [edi+12], ebp
        call 1f
        mov [edi+4], esp
        mov [edi+8], ebp
        LEAVE_FIXTURE
1:      push ebp
        mov ebp, esp
        push 0x55
        mov [edi], esp
        KCALL JmpReturn1
        ud2

# A predicate of the language's convention with arity 4 (result cell,
# second, first, object): stores object + first + second in the cell and
# leaves through Succeed_Zarnik.
        .globl eventHandlerSum
        .type eventHandlerSum, @function
eventHandlerSum:
        mov eax, [esp+12]
        add eax, [esp+8]
        add eax, [esp+4]
        mov ecx, [esp]
        mov [ecx], eax
        add esp, 16
        SETGOT
        jmp dword ptr zrkKernel_Succeed_Zarnik@GOT[ebx]

# o: 0 ESP before, 4 ESP after GetSP's call, 8 GetSP, 12 GetBackTrack,
# 16 AllocTemp(100), 20 ESP after it, 24 ESP after allocastack(9000).
FIXTURE fixtureStackPositions
        mov [edi], esp
        KCALL GetSP
        mov [edi+4], esp
        mov [edi+8], eax
        KCALL GetBackTrack
        mov [edi+12], eax
        push 100
        KCALL AllocTemp
        mov [edi+16], eax
        mov [edi+20], esp
        mov esp, [edi]
        mov eax, 9000
        call dword ptr zrkModule_allocastack@GOT[ebx]
        mov [edi+24], esp
        LEAVE_FIXTURE

        .macro PATTERNS
        mov eax, 0x11111111
        mov ebx, 0x22222222
        mov ecx, 0x33333333
        mov edx, 0x44444444
        mov esi, 0x55555555
        mov edi, 0x66666666
        mov ebp, 0x77777777
        .endm

# fixtureProfilerStub(o, stub, argument): calls stub with every general
# register set to a pattern, pushing argument first when it is not 0.
# o: 0 EAX, 4 EBX, 8 ECX, 12 EDX, 16 ESI, 20 EDI, 24 EBP after the call,
# 28 ESP before the call minus ESP after it. profiledCallReturn is the
# return address of the call without argument.
FIXTURE fixtureProfilerStub
        mov [edi+28], esp
        push ebp
        push dword ptr [ebp+12]
        mov ecx, [ebp+16]
        test ecx, ecx
        jz 1f
        push ecx
        PATTERNS
        call dword ptr [esp+4]
        jmp 2f
1:      PATTERNS
        call dword ptr [esp]
        .globl profiledCallReturn
profiledCallReturn:
2:      xchg ebp, [esp+4]
        push edi
        mov edi, [ebp+8]
        mov [edi], eax
        mov [edi+4], ebx
        mov [edi+8], ecx
        mov [edi+12], edx
        mov [edi+16], esi
        pop eax
        mov [edi+20], eax
        mov eax, [esp+4]
        mov [edi+24], eax
        lea eax, [esp+8]
        mov ecx, [edi+28]
        sub ecx, eax
        mov [edi+28], ecx
        LEAVE_FIXTURE

# Predicates laid out as the compiler lays out profiled ones: a zero unit,
# the UTF-16 name with its terminator, zero bytes up to the entry, whose
# first instruction is the 5-byte call of a profiler hook. fullyProfiled
# leaves through Call7 with its entry's address; minimallyProfiled has no
# exit hook. Both are cdecl routines without arguments.
        .macro PROFILED name, hook
        .balign 4, 0
        .short 0
        .string16 "\name"
        .balign 4, 0
        .globl \name
        .type \name, @function
\name:
        call zrkModule_\hook
        .endm

        PROFILED fullyProfiled, Call
        push ebp
        mov ebp, esp
        pop ebp
        call 1f
1:      pop eax
        add eax, OFFSET fullyProfiled - 1b
        push eax
        call zrkModule_Call7
        ret
        .size fullyProfiled, .-fullyProfiled

        PROFILED minimallyProfiled, CallMinProfile
        ret
        .size minimallyProfiled, .-minimallyProfiled

        .section .note.GNU-stack,"",@progbits
