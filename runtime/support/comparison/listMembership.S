# The comparison entries of the language's own convention. The caller
# pushed its continuation, EBP and the arguments in order, then jumped
# here; argument i lies at [EBP - 4 (i + 1)] once EBP is the frame (ESP
# plus the arguments' size). Calls into C++ realign the stack first.

        .intel_syntax noprefix
        .text

# CompareTerms_Zarnik(type library, term 1, term 2, result address).
        .globl zrkRun_CompareTerms_Zarnik
        .type zrkRun_CompareTerms_Zarnik, @function
zrkRun_CompareTerms_Zarnik:
        lea ebp, [esp+16]
        and esp, -16
        push dword ptr [ebp-16]
        push dword ptr [ebp-12]
        push dword ptr [ebp-8]
        push dword ptr [ebp-4]
        call zrkRun_compareTermsInto
        mov esp, ebp
        pop ebp
        ret
        .size zrkRun_CompareTerms_Zarnik, .-zrkRun_CompareTerms_Zarnik

# isListMember_zarnik(type library, element, list): the C++ half fails
# when the element is no member.
        .globl zrkRun_isListMember_zarnik
        .type zrkRun_isListMember_zarnik, @function
zrkRun_isListMember_zarnik:
        lea ebp, [esp+12]
        and esp, -16
        sub esp, 4
        push dword ptr [ebp-12]
        push dword ptr [ebp-8]
        push dword ptr [ebp-4]
        call zrkRun_listMemberOrFail
        mov esp, ebp
        pop ebp
        ret
        .size zrkRun_isListMember_zarnik, .-zrkRun_isListMember_zarnik

# getListMember_nd_zarnik_opt(list, element address). The list argument's
# slot keeps the rest of the list: each solution stores the head, moves the
# slot on to the tail and pushes a backtrack point (Stkb2) whose retry comes
# back here; then the frame returns leaving the point (JmpReturn1). At the
# empty list the call fails.
        .globl zrkRun_getListMember_nd_zarnik_opt
        .type zrkRun_getListMember_nd_zarnik_opt, @function
zrkRun_getListMember_nd_zarnik_opt:
        lea ebp, [esp+8]
.Lnext:
        call 8f
8:      pop edx
        add edx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        mov eax, [ebp-4]
        cmp eax, 1
        je .Lfail
        mov ecx, [eax+4]
        mov [ebp-4], ecx
        mov ecx, [eax]
        mov eax, [ebp-8]
        mov [eax], ecx
        lea eax, .Lretry@GOTOFF[edx]
        call dword ptr zrkKernel_Stkb2@GOT[edx]
        call dword ptr zrkKernel_JmpReturn1@GOT[edx]
.Lretry:
        pop ebp
        jmp .Lnext
.Lfail:
        jmp dword ptr zrkKernel_Run_Fail@GOT[edx]
        .size zrkRun_getListMember_nd_zarnik_opt, .-zrkRun_getListMember_nd_zarnik_opt

        .section .note.GNU-stack,"",@progbits
