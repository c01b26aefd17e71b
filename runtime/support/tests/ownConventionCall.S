# callOwnConvention2(routine, first, second): calls a routine of the
# language's own convention the way generated code does (continuation,
# EBP, the arguments in order, a jump) and returns when the routine lands
# on the continuation. A cdecl routine for the C++ tests.

        .intel_syntax noprefix
        .text

        .globl callOwnConvention2
        .type callOwnConvention2, @function
callOwnConvention2:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        call 1f
1:      pop eax
        lea eax, [eax + (2f - 1b)]
        push eax                        # the continuation
        push ebp
        push dword ptr [ebp+12]         # first argument
        push dword ptr [ebp+16]         # second argument
        jmp dword ptr [ebp+8]
2:      pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size callOwnConvention2, .-callOwnConvention2

        .section .note.GNU-stack,"",@progbits
