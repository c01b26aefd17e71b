#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"

#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

const eMemberDeclaration* eAnonymousPredicateTermInfo::predicateDeclaration() const {
  if (!predicateDeclaration_)
    runTimeErrors::raiseSingleFactHasNoValue(u"predicateDeclaration", u"eAnonymousPredicateTermInfo");
  return predicateDeclaration_;
}

void eAnonymousPredicateTermInfo::addCaptured(const eTerm* term) {
  captured_ = concat(context().arena(), captured_, eTree::makeList(context(), {term}));
}

}  // namespace zrk::compiler
