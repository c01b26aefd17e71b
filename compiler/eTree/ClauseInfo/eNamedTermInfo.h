// The information of names in terms: eNamedTermInfo heads member selectors
// (eSelector) and functor references (eFunctor), eAnonymousPredicateTermInfo
// an anonymous predicate term. Here the term information they are; the
// named-term information adds the member declaration a name resolves to and
// its candidates, the anonymous-predicate information its closure.
#pragma once

#include "compiler/eTree/ClauseInfo/eTermInfo.h"

namespace zrk::compiler {

class eNamedTermInfo : public eTermInfo {
 public:
  using eTermInfo::eTermInfo;
  static eNamedTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eNamedTermInfo>(ctx, c); }
};

class eAnonymousPredicateTermInfo : public eNamedTermInfo {
 public:
  using eNamedTermInfo::eNamedTermInfo;
  static eAnonymousPredicateTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eAnonymousPredicateTermInfo>(ctx, c);
  }
};

}  // namespace zrk::compiler
