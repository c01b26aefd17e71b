#include "runtime/chainDB/termOperations.h"

#include <span>

namespace chainDB {
namespace {

// The image of a term in the database's format, as the engine takes it.
std::span<const uint8_t> imageOf(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                                 void* term) {
  ZRK::Kernel::TBinary image = codec.toImage(termFormatOf(db.header.version), type, term);
  return {image, ZRK::Kernel::binaryByteCount(image)};
}

}  // namespace

Ref ChainInserta(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                 std::u16string_view chain, void* term) {
  db.checkChangeable();
  return ChainInserta(db, chain, imageOf(codec, type, db, term));
}

Ref ChainInsertz(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                 std::u16string_view chain, void* term) {
  db.checkChangeable();
  return ChainInsertz(db, chain, imageOf(codec, type, db, term));
}

Ref ChainInsertAfter(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                     std::u16string_view chain, Ref after, void* term) {
  db.checkChangeable();
  return ChainInsertAfter(db, chain, after, imageOf(codec, type, db, term));
}

void* RefTerm(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db, Ref r) {
  return codec.fromImage(termFormatOf(db.header.version), type, termImage(db, r));
}

void TermReplace(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db, Ref r, void* term) {
  db.checkChangeable();
  TermReplace(db, r, imageOf(codec, type, db, term));
}

void ChainTerms(const TermCodec& codec, const ZRK::RunTime::typeLibrary* type, FILEDESCR& db,
                std::u16string_view chain, const std::function<void(void* term, Ref r)>& each) {
  TermFormat format = termFormatOf(db.header.version);
  ChainTerms(db, chain, [&](Ref r, ZRK::Kernel::TBinary image) { each(codec.fromImage(format, type, image), r); });
}

}  // namespace chainDB
