# Register-level pieces of the exception dispatch: capturing the raiser's
# registers, calling a stdcall handler with ESP restored afterwards, and
# resuming a context.
        .intel_syntax noprefix
        .text

# RaiseException(code, flags, n, parameters), stdcall: keeps the caller's
# registers as they are at the call, leaves a gap so that a context built
# below can be resumed without overlapping its own target, and goes on in
# raiseWithRegisters(saved) with saved = {eax, ecx, edx, ebx, esi, edi,
# ebp, eflags, return address, code, flags, n, parameters}.
        .globl zrkPlatform_RaiseException
        .hidden zrkPlatform_RaiseException
        .type zrkPlatform_RaiseException, @function
zrkPlatform_RaiseException:
        pushfd
        push ebp
        push edi
        push esi
        push ebx
        push edx
        push ecx
        push eax
        mov eax, esp
        sub esp, 64
        and esp, -16
        sub esp, 12
        push eax
        call zrkPlatform_raiseWithRegisters
        # Continued: the dispatch resumed the context itself, never here.
        ud2
        .size zrkPlatform_RaiseException, .-zrkPlatform_RaiseException

# int callExceptionHandler(handler, record, frame, context, dispatcherContext):
# the handler is entered on a 16-byte aligned stack, as compiled C++ wants.
        .globl zrkPlatform_callExceptionHandler
        .hidden zrkPlatform_callExceptionHandler
        .type zrkPlatform_callExceptionHandler, @function
zrkPlatform_callExceptionHandler:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        and esp, -16
        push dword ptr [ebp+24]
        push dword ptr [ebp+20]
        push dword ptr [ebp+16]
        push dword ptr [ebp+12]
        call dword ptr [ebp+8]
        lea esp, [ebp-12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
        .size zrkPlatform_callExceptionHandler, .-zrkPlatform_callExceptionHandler

# faultEntry(signal, info, ucontext): the fault signals' handler. Saves the
# SSE and x87 registers the fault interrupted before any compiled code can
# change them (qemu's signal frame of an i386 program keeps only the x87
# part), then calls onFault(signal, info, ucontext, saved) on a 16-byte
# aligned stack (qemu aligns signal frames to 8 bytes only).
        .globl zrkPlatform_faultEntry
        .hidden zrkPlatform_faultEntry
        .type zrkPlatform_faultEntry, @function
zrkPlatform_faultEntry:
        push ebp
        mov ebp, esp
        sub esp, 512
        and esp, -16
        fxsave [esp]
        mov eax, esp
        push eax
        push dword ptr [ebp+16]
        push dword ptr [ebp+12]
        push dword ptr [ebp+8]
        call zrkPlatform_onFault
        leave
        ret
        .size zrkPlatform_faultEntry, .-zrkPlatform_faultEntry

# resumeContext(context): restores the FXSAVE image (through an aligned
# copy below the current stack) and then the x87 state when the context
# carries them, then the general registers: EIP, EFLAGS, ECX and EDX go to
# the 16 bytes below the target ESP and are popped from there last.
        .globl zrkPlatform_resumeContext
        .hidden zrkPlatform_resumeContext
        .type zrkPlatform_resumeContext, @function
zrkPlatform_resumeContext:
        mov ecx, [esp+4]
        mov eax, [ecx]
        and eax, 0x10020
        cmp eax, 0x10020
        jne 1f
        sub esp, 512
        and esp, -16
        lea esi, [ecx+0xCC]
        mov edi, esp
        mov edx, ecx
        mov ecx, 128
        cld
        rep movsd
        mov ecx, edx
        fxrstor [esp]
1:      mov eax, [ecx]
        and eax, 0x10008
        cmp eax, 0x10008
        jne 2f
        frstor [ecx+0x1C]
2:
        mov edx, [ecx+0xC4]
        sub edx, 16
        mov eax, [ecx+0xB8]
        mov [edx+12], eax
        mov eax, [ecx+0xC0]
        mov [edx+8], eax
        mov eax, [ecx+0xAC]
        mov [edx+4], eax
        mov eax, [ecx+0xA8]
        mov [edx], eax
        mov edi, [ecx+0x9C]
        mov esi, [ecx+0xA0]
        mov ebx, [ecx+0xA4]
        mov ebp, [ecx+0xB4]
        mov eax, [ecx+0xB0]
        mov esp, edx
        pop edx
        pop ecx
        popfd
        ret
        .size zrkPlatform_resumeContext, .-zrkPlatform_resumeContext

        .section .note.GNU-stack,"",@progbits
