// The chain operations on terms: each converts with the caller's type
// library through the codec, in the format of the database's version, and
// calls the image operations of chains.h.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/termCodec.h"

namespace chainDB {

Ref ChainInserta(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                 std::u16string_view chain, void* term);
Ref ChainInsertz(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                 std::u16string_view chain, void* term);
Ref ChainInsertAfter(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                     std::u16string_view chain, Ref after, void* term);
void* RefTerm(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db, Ref r);
void TermReplace(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db, Ref r, void* term);
// Every term of the chain with its reference, first to last.
void ChainTerms(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                std::u16string_view chain, const std::function<void(void* term, Ref r)>& each);

}  // namespace chainDB
