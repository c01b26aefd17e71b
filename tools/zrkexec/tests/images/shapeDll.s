# A DLL with the start-up stubs whose dictionary registers one interface,
# "shape"; the descriptor is exported as "shape". Linked under two names,
# it makes two modules with interfaces of the same name.
        .intel_syntax noprefix
        .text
        .globl _ZARNIK_Goal
_ZARNIK_Goal:
        xor eax, eax
        ret

        .data
        .globl _ZRKStartOfDictionary
_ZRKStartOfDictionary:
        .long 1, classes
        .long -2, 0
        .long "_ZRKDllMain@12"
# The kind-1 table: start mark, the descriptor, end mark.
classes:
        .long 0, shape, -2
# The interface's scope descriptor: the import slot of the scope class's
# method-table variable, next, canonical, name, cursor (position, file),
# class routine, interface flag, parameter count, construction type.
        .globl shape
shape:
        .long "__imp_?scopeDescriptorVTBL_ptr@RunTime@ZRK@@3PAXA"
        .long 0, 0, name, 0, 0, 0
        .short 1, 0
        .long 0
name:
        .short 's', 'h', 'a', 'p', 'e', 0

        .section .drectve, "yn"
        .ascii " -export:shape"
