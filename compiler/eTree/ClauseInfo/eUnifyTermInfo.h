// The information of unify, functorMatch and literalMatch: whether the
// unification must succeed (==), whether the user wrote it, and what the
// error report of a failing must-unify needs (the unification as written,
// the match term, the type-library term).
//
// Normalization splits one unification into several matches, each with a
// copy of the information; a copy's root is the object it was copied from,
// and the chain of roots ends at the first object, which is its own root.
// The type-library term counts only at the end of the chain, so it is built
// once for all pieces of one unification.
#pragma once

#include <string_view>

#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eUnifyTermInfo : public eValidityInfo {
 public:
  eUnifyTermInfo(eTreeContext& ctx, const syntax::cursor& c, bool mustUnify, bool userDefined)
      : eValidityInfo(ctx, c), isUserDefined_(userDefined), isMustUnify_(mustUnify), root_(this) {}

  // A unification the compiler made.
  static eUnifyTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c, bool mustUnify);
  // A unification written in the source.
  static eUnifyTermInfo* _new_user(eTreeContext& ctx, const syntax::cursor& c, bool mustUnify);
  // At the source's cursor with its facts, the error flag false; the
  // source becomes the copy's root.
  static eUnifyTermInfo* _new_info(eTreeContext& ctx, const eUnifyTermInfo& source);

  bool isGeneratedMark() const { return isGeneratedMark_; }
  void isGeneratedMark(bool value) { isGeneratedMark_ = value; }
  bool isUserDefined() const { return isUserDefined_; }
  bool isMustUnify() const { return isMustUnify_; }
  // The optional terms: null when absent. typeLibraryOpt is this object's
  // own value, not the root's.
  const eTerm* matchTermOpt() const { return matchTerm_; }
  const eTerm* typeLibraryOpt() const { return typeLibrary_; }
  const eTerm* originalUnifyTerm() const { return originalUnifyTerm_; }

  // For a must-unify without one: keeps the term.
  void saveOriginalUnifyTermIfNone_mustUnify(const eTerm* term);
  void saveMatchTermIfNone_mustUnify(const eTerm* term);
  // Fails for a unification that may fail; otherwise succeeds, with
  // onlyIfNone exactly while the root has no type-library term.
  bool needsSaveTypeLibraryTerm_mustUnify(bool onlyIfNone) const;
  // The root's type-library term (null when none), and setting it.
  const eTerm* _getRootTypeLibrary_forMustUnifyErrorReport() const;
  void setRootTypeLibrary_forMustUnifyErrorReport(const eTerm* typeLibrary);

  // For a must-unify not reported yet: reports termsCannotBeMatched (540)
  // with the texts of the sides of the unification as written (when one is
  // saved), else of the given terms, at the left side's cursor; sets the
  // error flag, so each object reports once.
  void reportTermsAreNotMatched_ifMustUnify(const eTerm* left, const eTerm* right);
  // The same with given texts, falling back to this object's cursor.
  void reportTermsAreNotMatched_ifMustUnify_images(std::u16string_view left, std::u16string_view right);

 private:
  // The object at the end of the root chain (this object when it is its
  // own root).
  eUnifyTermInfo* chainEnd() const;
  // Reports with the saved unification when there is one, else with the
  // fallback cursor and texts.
  void report(const syntax::cursor& fallbackCursor, std::u16string_view left, std::u16string_view right);

  bool isGeneratedMark_ = false;
  bool isUserDefined_;
  bool isMustUnify_;
  const eTerm* matchTerm_ = nullptr;
  const eTerm* typeLibrary_ = nullptr;
  const eTerm* originalUnifyTerm_ = nullptr;
  eUnifyTermInfo* root_;
};

}  // namespace zrk::compiler
