// The information of names in terms: eNamedTermInfo heads member selectors
// (eSelector) and functor references (eFunctor), eAnonymousPredicateTermInfo
// an anonymous predicate term. Here the term information they are; the
// named-term information adds the member declaration a name resolves to and
// its candidates, the anonymous-predicate information its closure.
#pragma once

#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "foundation/list.h"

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

  // The declaration made when the anonymous predicate becomes a closure;
  // reading it before raises the run time's error of a single fact
  // without value (329).
  const eMemberDeclaration* predicateDeclaration() const;
  void predicateDeclaration(const eMemberDeclaration* declaration) { predicateDeclaration_ = declaration; }
  // The predicate declaration is set.
  bool isClosure() const { return predicateDeclaration_ != nullptr; }
  // The captured terms of the enclosing clause, in the order added.
  List<const eTerm*> capturedTerms() const { return captured_; }
  // Replaces the captured terms by the list's.
  void capturedTerms(List<const eTerm*> terms) { captured_ = terms; }
  void addCaptured(const eTerm* term);

 private:
  const eMemberDeclaration* predicateDeclaration_ = nullptr;
  List<const eTerm*> captured_;
};

}  // namespace zrk::compiler
