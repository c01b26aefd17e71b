// The object layout of a class, computed once at module start-up: its
// object size, finalisation flag and pointer map, and the rewriting of the
// thunks through which it reuses the methods of the classes it inherits.
//
// Records (descriptorLayout.h; each {value, 32-bit count, count words}):
// the layout record {size of the class's own part, inherited parts}; a
// part {inherited class's scope descriptor, thunk groups}; a thunk group
// {address of the method-table cell whose code to reach, thunk records};
// a thunk record {address of the thunk's code, 32-bit view offset}.
#pragma once

#include <cstdint>

#include "runtime/support/objects/objectViews.h"

namespace ZRK::RunTime {

struct ObjectLayout {
  uint32_t size;
  bool finaliser;
  uint16_t pointerMap;  // 0 none, 0xFFFF every word, else bit i = word i
};

// Computes the layout of the class (and first of every class it
// inherits), stores it in the class object information and answers it; a
// class already computed answers what is stored. Each inherited part
// starts at the size so far: its thunks get the constant (part start +
// what the cell's code already adds - the thunk's view offset) and the
// cell's target. A part ending at 10 words or beyond, or a map reaching
// 1024, makes the map 0xFFFF.
//
// Raises the internal error "InitializeThunks : absent thunk
// initialization structure" for a class without a layout record, and
// run-time error 308 "Cyclic inheritance: the class '%s' inherits itself
// from the class '%s'" at the class's declaration when its layout is
// asked for while it is being computed. Logs "Class: '%S', descr=%u" with
// the map at the kernel's trace level 2.
ObjectLayout computeObjectLayout(const scopeDescriptor* scope);

// The class object information of a class with objects (its scope
// descriptor's routine's answer).
RObjectClassDescriptorInfo* objectInformationOf(const scopeDescriptor* scope);

}  // namespace ZRK::RunTime
