# Stands in for generated code that asks for the source position of an
# address: GetLineFromAddrZarnik under a backtrack point of its own.
#
# fixtureLineFromAddr(o, address, line, file, stkb2, getLine), cdecl; the
# last two are the routines to call. o: 0 is 1 when the position was stored
# and the call returned, 0 when it failed to the backtrack point; 4 the
# backtrack top before, 8 after; 12 ESP before the backtrack point, 16 ESP
# once the backtrack point is gone. A failure restores no register but ESP:
# the caller's registers are saved here.

        .intel_syntax noprefix
        .text

        .globl fixtureLineFromAddr
        .type fixtureLineFromAddr, @function
fixtureLineFromAddr:
        push ebp
        mov ebp, esp
        pushad
        mov ecx, [ebp+8]
        mov eax, fs:[0x14]
        mov [ecx+4], eax
        mov [ecx+12], esp
        call 7f
7:      pop eax
        add eax, OFFSET .Lfailed - 7b
        call dword ptr [ebp+24]
        push dword ptr [ebp+20]
        push dword ptr [ebp+16]
        push dword ptr [ebp+12]
        call dword ptr [ebp+28]
        # Returned: drop the backtrack point (its word 0 is the previous top).
        mov eax, [esp]
        mov fs:[0x14], eax
        add esp, 20
        mov ecx, [ebp+8]
        mov dword ptr [ecx], 1
        jmp 9f
.Lfailed:
        # ESP at the record's saved EBP.
        pop ebp
        mov ecx, [ebp+8]
        mov dword ptr [ecx], 0
9:      mov [ecx+16], esp
        mov eax, fs:[0x14]
        mov [ecx+8], eax
        lea esp, [ebp-32]
        popad
        leave
        ret
        .size fixtureLineFromAddr, .-fixtureLineFromAddr

        .section .note.GNU-stack,"",@progbits
