#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"

#include <string>

#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

eUnifyTermInfo* eUnifyTermInfo::_new(eTreeContext& ctx, const syntax::cursor& c, bool mustUnify) {
  return ctx.create<eUnifyTermInfo>(ctx, c, mustUnify, false);
}

eUnifyTermInfo* eUnifyTermInfo::_new_user(eTreeContext& ctx, const syntax::cursor& c, bool mustUnify) {
  return ctx.create<eUnifyTermInfo>(ctx, c, mustUnify, true);
}

eUnifyTermInfo* eUnifyTermInfo::_new_info(eTreeContext& ctx, const eUnifyTermInfo& source) {
  auto* info = ctx.create<eUnifyTermInfo>(ctx, source.getCursor(), source.isMustUnify(), source.isUserDefined());
  // The copy links to the source; the source is changed later only
  // through the chain (its type-library term), never here.
  info->root_ = const_cast<eUnifyTermInfo*>(&source);
  info->isGeneratedMark(source.isGeneratedMark());
  info->typeLibrary_ = source.typeLibraryOpt();
  info->matchTerm_ = source.matchTermOpt();
  info->originalUnifyTerm_ = source.originalUnifyTerm();
  return info;
}

void eUnifyTermInfo::saveOriginalUnifyTermIfNone_mustUnify(const eTerm* term) {
  if (isMustUnify_ && !originalUnifyTerm_) originalUnifyTerm_ = term;
}

void eUnifyTermInfo::saveMatchTermIfNone_mustUnify(const eTerm* term) {
  if (isMustUnify_ && !matchTerm_) matchTerm_ = term;
}

eUnifyTermInfo* eUnifyTermInfo::chainEnd() const {
  eUnifyTermInfo* at = root_;
  while (at->root_ != at) at = at->root_;
  return at;
}

bool eUnifyTermInfo::needsSaveTypeLibraryTerm_mustUnify(bool onlyIfNone) const {
  if (!isMustUnify_) return false;
  return !onlyIfNone || chainEnd()->typeLibrary_ == nullptr;
}

const eTerm* eUnifyTermInfo::_getRootTypeLibrary_forMustUnifyErrorReport() const { return chainEnd()->typeLibrary_; }

void eUnifyTermInfo::setRootTypeLibrary_forMustUnifyErrorReport(const eTerm* typeLibrary) {
  chainEnd()->typeLibrary_ = typeLibrary;
}

void eUnifyTermInfo::report(const syntax::cursor& fallbackCursor, std::u16string_view left,
                            std::u16string_view right) {
  if (!isMustUnify_ || errorFlag()) return;
  if (originalUnifyTerm_) {
    if (auto* unify = originalUnifyTerm_->as<eTerm::unify>()) {
      errorAndContinue(eTools::getCursor_eTerm(unify->left),
                       message(MessageKind::termsCannotBeMatched,
                               {eTools::term2Message(unify->left), eTools::term2Message(unify->right)}));
      return;
    }
  }
  errorAndContinue(fallbackCursor,
                   message(MessageKind::termsCannotBeMatched, {std::u16string(left), std::u16string(right)}));
}

void eUnifyTermInfo::reportTermsAreNotMatched_ifMustUnify(const eTerm* left, const eTerm* right) {
  if (!isMustUnify_ || errorFlag()) return;
  report(eTools::getCursor_eTerm(left), eTools::term2Message(left), eTools::term2Message(right));
}

void eUnifyTermInfo::reportTermsAreNotMatched_ifMustUnify_images(std::u16string_view left,
                                                                 std::u16string_view right) {
  report(getCursor(), left, right);
}

}  // namespace zrk::compiler
