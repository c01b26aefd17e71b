// Fact chains: the storage of a nondeterministic fact. A chain
// (`rFactList`) is {first item, last item}, both null when empty; an item
// (`rFactItem`) is {stored value, next item}, an 8-byte block (two words)
// on the collected heap. Items are never freed; an unlinked item keeps its
// next pointer.
//
// A link is the address of the chain's first field or of an item's next
// field. Enumerations and retracts in progress keep their position in a
// fact cursor cell holding the item to try next or the link that leads to
// it; every unlink is reported (FinishRetractWCTS) so that the cursors of
// the calling thread move off the removed item.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/descriptorLayout.h"

namespace ZRK::RunTime {

struct rFactItem {
  descriptors::Word value;
  rFactItem* next;
};
struct rFactList {
  rFactItem* first;
  rFactItem* last;
};

// A new item {value, null}: map 3 an ordinary scanned block, any other map
// a typed block with that pointer map (map 2: only the next word), under
// the memory-profile context (kind, argument).
rFactItem* newFactItem(uintptr_t map, descriptors::Word value, uintptr_t kind, uintptr_t argument);
// Puts the item first or last in the chain.
void linkFirst(rFactList* chain, rFactItem* item);
void linkLast(rFactList* chain, rFactItem* item);
// Removes the item that link holds: link takes the item's successor; when
// that is null, the chain's last item becomes the item whose next field is
// link (null when link is the chain's first field).
void unlinkAt(rFactList* chain, rFactItem** link);

// The exported asserts of a ready stored value (standard platform
// convention): pointer map 3 an ordinary block, else a typed block with
// that map; context and information of the memory profile.
void ZRK_STDCALL AssertANonDetermFactWCTS(uintptr_t map, descriptors::Word value, rFactList* chain, uintptr_t context,
                                          uintptr_t information);
void ZRK_STDCALL AssertZNonDetermFactWCTS(uintptr_t map, descriptors::Word value, rFactList* chain, uintptr_t context,
                                          uintptr_t information);

// Moves the calling thread's standing fact cursors off an unlinked item: a
// cursor holding the item gets its successor, a cursor holding the address
// of the item's next field gets link. In the x86 build the cursors are the
// backtrack points' (the kernel's retract check); in the host build those
// registered with StandingFactCursor.
void ZRK_STDCALL FinishRetractWCTS(rFactItem* item, rFactItem** link);

#if !defined(ZRK_X86)
// A fact cursor cell that stands on the calling thread for the lifetime of
// this object, as a backtrack point's does in the x86 build: C++
// enumerations and retracts of the host build register their cells here.
class StandingFactCursor {
 public:
  explicit StandingFactCursor(descriptors::Word* cell);
  ~StandingFactCursor();
  StandingFactCursor(const StandingFactCursor&) = delete;
  StandingFactCursor& operator=(const StandingFactCursor&) = delete;

 private:
  friend void ZRK_STDCALL FinishRetractWCTS(rFactItem* item, rFactItem** link);
  descriptors::Word* cell_;
  StandingFactCursor* previous_;
};
#endif

}  // namespace ZRK::RunTime
