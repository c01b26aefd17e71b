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

# resumeContext(context): EIP, EFLAGS, ECX and EDX go to the 16 bytes below
# the target ESP and are popped from there last.
        .globl zrkPlatform_resumeContext
        .hidden zrkPlatform_resumeContext
        .type zrkPlatform_resumeContext, @function
zrkPlatform_resumeContext:
        mov ecx, [esp+4]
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
