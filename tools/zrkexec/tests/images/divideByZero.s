# A program whose goal divides by zero under a trap record of its own: the
# catch address takes the error code from the trap information (error 1)
# and sets the application exit code to 100 + that code.
        .intel_syntax noprefix
        .text
        .globl _ZARNIK_Goal
_ZARNIK_Goal:
        push ebp
        mov ebp, esp
        mov eax, offset caught
        call dword ptr ["__imp_?StkTrap@Kernel@ZRK@@YAXXZ"]
        xor edx, edx
        xor ecx, ecx
        mov eax, 1
        div ecx
        push 0
        jmp done
# ESP at word 4 of the trap record, EAX the trap information object.
caught:
        pop ebp
        mov ecx, [eax]
        push eax
        call dword ptr [ecx]
        add eax, 100
        push eax
done:
        call dword ptr ["__imp_?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z"]
        xor eax, eax
        pop ebp
        ret

        .data
        .globl _ZRKStartOfDictionary
_ZRKStartOfDictionary:
        .long -2, 0
        .long "_ZRKStartUp@0"
