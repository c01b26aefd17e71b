# Stubs that every module links in rather than imports: the call
# profiler's entry and exit hooks and the stack allocation of large frames.
# They preserve every general register (the flags excepted), so that the
# compiler can insert them anywhere.

        .intel_syntax noprefix
        .text

        .macro STUB name
        .globl zrkModule_\name
        .type zrkModule_\name, @function
zrkModule_\name:
        .endm

# Reports key (EDX) through the kernel entry in the word at slot (GOTOFF
# offset) when the module's profiling flag is set; EAX, ECX and EDX are
# saved by the caller.
        .macro REPORT slot
        call 8f
8:      pop eax
        add eax, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 8b)
        cmp byte ptr zrkModule_profileFlag@GOTOFF[eax], 0
        je 9f
        push ebp
        mov ebp, esp
        and esp, -16
        sub esp, 12
        push edx
        call dword ptr \slot@GOTOFF[eax]
        mov esp, ebp
        pop ebp
9:
        .endm

# Call: the first instruction of a fully profiled predicate; the key is
# its own return address.
STUB Call
        push eax
        push ecx
        push edx
        mov edx, [esp+12]
        REPORT zrkModule_registeredCall
        pop edx
        pop ecx
        pop eax
        ret
        .size zrkModule_Call, .-zrkModule_Call

STUB CallMinProfile
        push eax
        push ecx
        push edx
        mov edx, [esp+12]
        REPORT zrkModule_registeredCallMinProfile
        pop edx
        pop ecx
        pop eax
        ret
        .size zrkModule_CallMinProfile, .-zrkModule_CallMinProfile

# Call7(entry): the exit of a fully profiled predicate; the key is entry +
# 5 (just after the entry's call). Removes its argument.
STUB Call7
        push eax
        push ecx
        push edx
        mov edx, [esp+16]
        add edx, 5
        REPORT zrkModule_registeredCall7
        pop edx
        pop ecx
        pop eax
        ret 4
        .size zrkModule_Call7, .-zrkModule_Call7

# allocastack: EAX = byte count; returns with ESP lowered by it, touching
# every page on the way so that the stack guard is met in order.
STUB allocastack
        push ecx
        mov ecx, esp
1:      cmp eax, 4096
        jb 2f
        sub ecx, 4096
        test [ecx], eax
        sub eax, 4096
        jmp 1b
2:      sub ecx, eax
        test [ecx], eax
        # Move the saved ECX and the return address down to the new top.
        mov eax, [esp]
        mov [ecx], eax
        mov eax, [esp+4]
        mov [ecx+4], eax
        mov esp, ecx
        pop ecx
        ret
        .size zrkModule_allocastack, .-zrkModule_allocastack

        .data
        .globl zrkModule_profileFlag
        .hidden zrkModule_profileFlag
zrkModule_profileFlag:
        .byte 0

        .section .note.GNU-stack,"",@progbits
