# getReal10_Zarnik in the language's own calling convention: the caller
# pushed its continuation, EBP, then the two arguments (the address of an
# 80-bit extended real first, the out address last) and jumped here. The
# value, rounded to a double by the x87 unit under the current control word,
# goes into a new 8-byte atomic block whose address is stored through the
# out argument; then the frame returns onto the continuation.

        .intel_syntax noprefix
        .text

        .globl zrkRun_getReal10_Zarnik
        .type zrkRun_getReal10_Zarnik, @function
zrkRun_getReal10_Zarnik:
        lea ebp, [esp+8]                # the frame: ESP plus the arguments' size
        push dword ptr [esp+4]          # the real's address
        call zrkRun_real10Cell          # hidden, same library: no GOT needed
        add esp, 4
        mov ecx, [esp]                  # the out address
        mov [ecx], eax
        mov esp, ebp
        pop ebp
        ret
        .size zrkRun_getReal10_Zarnik, .-zrkRun_getReal10_Zarnik

        .section .note.GNU-stack,"",@progbits
