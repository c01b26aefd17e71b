# Stands in for generated code that asks for the source position of an
# address: GetLineFromAddrZarnik under a backtrack point of its own.
#
# fixtureLineFromAddr(o, address, line, file), cdecl. o: 0 is 1 when the
# position was stored and the call returned, 0 when it failed to the
# backtrack point; 4 the backtrack top before, 8 after; 12 ESP before the
# backtrack point, 16 ESP once the backtrack point is gone.

        .intel_syntax noprefix
        .text

        .globl fixtureLineFromAddr
        .type fixtureLineFromAddr, @function
fixtureLineFromAddr:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        mov edi, [ebp+8]
        call 8f
8:      pop ebx
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        mov eax, fs:[0x14]
        mov [edi+4], eax
        mov [edi+12], esp
        call 7f
7:      pop eax
        add eax, OFFSET .Lfailed - 7b
        call dword ptr zrkKernel_Stkb2@GOT[ebx]
        push dword ptr [ebp+20]
        push dword ptr [ebp+16]
        push dword ptr [ebp+12]
        call dword ptr zrkKernel_GetLineFromAddrZarnik@GOT[ebx]
        # Returned: drop the backtrack point (its word 0 is the previous top).
        mov eax, [esp]
        mov fs:[0x14], eax
        add esp, 20
        mov dword ptr [edi], 1
        jmp 9f
.Lfailed:
        # ESP at the record's saved EBP; nothing else is restored.
        pop ebp
        mov edi, [ebp+8]
        mov dword ptr [edi], 0
9:      mov [edi+16], esp
        mov eax, fs:[0x14]
        mov [edi+8], eax
        lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size fixtureLineFromAddr, .-fixtureLineFromAddr

        .section .note.GNU-stack,"",@progbits
