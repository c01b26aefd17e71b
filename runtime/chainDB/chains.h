// Chains: named, doubly linked sequences of terms, each term stored as one
// record and addressed by its reference.
//
// Term record (one block): record size (12 + image length), reference of
// the previous term (0 = first), reference of the next term (0 = last),
// then the term's binary image. Chain table entry: first and last reference
// (both 0: an empty or free slot; a free slot holds the next free slot in
// its first word; slot 0 never joins that list). The chain-name index maps
// a name to its slot.
//
// These operations take and give binary images; termOperations converts
// terms. Each checks that the database is open (1304) and inside a
// transaction (1327); changes also refuse a read transaction (1331) and
// set the update marker before their first write. Every reference and link
// read from the database is resolved and checked before anything changes,
// so a damaged link raises 1319 or 1334 with the database untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/chainDB/database.h"
#include "runtime/kernel/collectedHeap.h"

namespace chainDB {

// New term first (a), last (z) of the chain, or right after the term
// `after`; the chain is created when absent. ChainInsertAfter raises 1319
// for an invalid `after`, and 1334 when `after` is the last term of its
// chain but not the last of the named one (the named chain's last would
// go wrong).
Ref ChainInserta(FILEDESCR& db, std::u16string_view chain, std::span<const uint8_t> image);
Ref ChainInsertz(FILEDESCR& db, std::u16string_view chain, std::span<const uint8_t> image);
Ref ChainInsertAfter(FILEDESCR& db, std::u16string_view chain, Ref after, std::span<const uint8_t> image);

// The image of the term behind r, as a new binary of the collected heap;
// 1319 when r has no term.
ZRK::Kernel::TBinary termImage(FILEDESCR& db, Ref r);
// Every term of the chain, first to last (nothing for an absent chain).
void ChainTerms(FILEDESCR& db, std::u16string_view chain, const std::function<void(Ref, ZRK::Kernel::TBinary)>& each);

// Fail when the chain is absent or empty, or at its end.
std::optional<Ref> ChainFirst(FILEDESCR& db, std::u16string_view chain);
std::optional<Ref> ChainLast(FILEDESCR& db, std::u16string_view chain);
std::optional<Ref> ChainNext(FILEDESCR& db, Ref r);
std::optional<Ref> ChainPrev(FILEDESCR& db, Ref r);

// The reference keeps its value: a new image of the same length is
// written in place, another moves the record to a new block.
void TermReplace(FILEDESCR& db, Ref r, std::span<const uint8_t> image);

// Removes the term; deleting a chain's last term removes the chain's name.
// 1320 when the chain is absent.
void TermDelete(FILEDESCR& db, std::u16string_view chain, Ref r);
// The same without the open and transaction checks.
void dbase_eraseref(FILEDESCR& db, std::u16string_view chain, Ref r);
// Deletes every term; fails when the chain is absent or empty.
bool ChainDelete(FILEDESCR& db, std::u16string_view chain);

// Chain names in the index's order.
std::vector<std::u16string> Chains(FILEDESCR& db);

// reuse false: deleted references are never given out again.
void ReUseRef(FILEDESCR& db, bool reuse);

}  // namespace chainDB
