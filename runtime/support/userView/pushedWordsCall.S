# uintptr_t zrkRun_callPushingWords(routine, words, count, thisValue), C
# convention: pushes count words in array order (words[0] first), calls
# routine with ECX = thisValue and answers EAX. The stack is restored from
# the frame, so the routine may remove its arguments or leave them.

        .intel_syntax noprefix
        .text
        .globl zrkRun_callPushingWords
        .hidden zrkRun_callPushingWords
        .type zrkRun_callPushingWords, @function
zrkRun_callPushingWords:
        push ebp
        mov ebp, esp
        push esi
        push edi
        push ebx
        mov esi, [ebp+12]
        mov ebx, [ebp+16]
        xor edi, edi
1:      cmp edi, ebx
        jae 2f
        push dword ptr [esi+edi*4]
        inc edi
        jmp 1b
2:      mov ecx, [ebp+20]
        call dword ptr [ebp+8]
        lea esp, [ebp-12]
        pop ebx
        pop edi
        pop esi
        pop ebp
        ret
        .size zrkRun_callPushingWords, .-zrkRun_callPushingWords

        .section .note.GNU-stack,"",@progbits
