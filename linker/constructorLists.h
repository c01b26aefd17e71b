// GCC's constructor and destructor lists on Windows targets: the compiler
// puts the address of every constructor into a section ".ctors" (or
// ".ctors.NNNNN" by priority) and of every destructor into ".dtors", and the
// MinGW run time walks the list that the linker provides under the name
// "__CTOR_LIST__" ("__DTOR_LIST__"; on x86 with the C underscore): a
// pointer-sized -1, the entries of every such section, a null pointer.
//
// The list symbols are the linker's own: the library search does not pull
// a member for them (libgcc's empty stand-ins would hide the constructors).
// The layout keeps ".ctors" and its ".ctors.NNNNN" parts together, plain
// name first, so that the -1 heads the first and the null ends the last.
#pragma once

#include <vector>

#include "linker/linkContext.h"

namespace zrk::link {

// True for the names of the two lists.
bool isConstructorListName(const LinkContext& link, const Name* name);

// After the library search: each list that is referenced and still
// undefined is defined at a new -1 entry in front of its section; the null
// entry that ends it waits in link.listEnds for the layout.
void defineConstructorLists(LinkContext& link);

// Once the segments are ordered: appends each list's null entry to the
// last segment of its section's family, in segment order.
void closeConstructorLists(LinkContext& link, const std::vector<Segment*>& ordered);

}  // namespace zrk::link
