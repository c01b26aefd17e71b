#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"

#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

eTermReferenceInfo::eTermReferenceInfo(eTreeContext& ctx, const eTerm* term)
    : eObject(ctx), term_(term), originalCursor_(eTools::getCursor_eTerm(term)) {}

syntax::cursor eTermReferenceInfo::getCursor() const { return eTools::getCursor_eTerm(term_); }

void eTermReferenceInfo::originalCursor(const syntax::cursor& value) { originalCursor_ = context().keepCursor(value); }

namespace eTools {

const eTerm* mk_termReference(eTreeContext& ctx, const eTerm* term) {
  if (auto* fail = term->as<eTerm::failTerm>()) return eTree::make<eTerm::failTerm>(ctx, fail->info);
  if (auto* succeed = term->as<eTerm::succeedTerm>()) return eTree::make<eTerm::succeedTerm>(ctx, succeed->info);
  return eTree::make<eTerm::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, term));
}

}  // namespace eTools
}  // namespace zrk::compiler
