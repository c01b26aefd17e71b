// The declaration information that every member declaration wraps (the
// member's identity): what all declarations share (name, arity, owner
// scope, declared, original and normalized type, attributes, visibility,
// usage state, the object-file symbol) and the generic part of the checks
// that run at each use of a member.
//
// Copies (new_copy) read the source through its getters; they do not take
// the symbol, the delayed flag, the recursion mark, the first clause of a
// local member nor the usage state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "compiler/api/symbol.h"
#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eMemberInfo : public eValidityInfo {
 public:
  enum class isUsedState : uint8_t { unknownState = 1, usedState, unusedState };

  // The original type is the type; a member of an implementation is local.
  eMemberInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name, std::u16string_view originalName,
              eScope& ownScope, const eTypeExpression* type, eMemberKind memberKind,
              List<attribute*> attributes = {});
  // A copy of the source's shared data, at the source's cursor or the one
  // given.
  eMemberInfo(eTreeContext& ctx, const eMemberInfo& source, const syntax::cursor& c);

  // The look-up name (folded to lower case, interned).
  Symbol name() const { return name_; }
  std::u16string_view originalName() const { return originalName_; }
  virtual int32_t arity() const { return arity_; }
  virtual void arity(int32_t value) { arity_ = value; }
  virtual eScope& ownScope() const { return *ownScope_; }
  virtual void ownScope(eScope& value) { ownScope_ = &value; }
  virtual bool isLocal() const { return isLocal_; }
  virtual void isLocal(bool value) { isLocal_ = value; }
  // The current type; noTypeExpression when there is none.
  virtual const eTypeExpression* type() const { return type_; }
  virtual void type(const eTypeExpression* value) { type_ = value; }
  const eTypeExpression* originalType() const { return originalType_; }
  void originalType(const eTypeExpression* value) { originalType_ = value; }

  // The member's symbol, made on the first request (named with the
  // external name when the member has one) and kept until reset or the
  // end of the source file.
  referedEntity* _gen_GetReferedEntity();
  void gen_ResetReferedEntity(referedEntity* entity) { referedEntity_ = entity; }
  // "$<original name>$<scope>_<scope kind>".
  virtual std::u16string _gen_GetExternalName() const;
  virtual bool hasExternalName() const { return !isLocal(); }

  void setNormalizedType(const eTypeExpression* type) { normalizedType_ = type; }
  // Null (fails) when none is set.
  const eTypeExpression* _tryGetNormalizedType() const { return normalizedType_; }
  const eTypeExpression* _getMayBeNormalizedType() const { return normalizedType_ ? normalizedType_ : type(); }

  uint32_t recursionFlag() const { return recursionFlag_; }
  void recursionFlag(uint32_t value) { recursionFlag_ = value; }
  eClauseInfo* localMemberFirstClauseOpt() const { return localMemberFirstClause_; }
  void localMemberFirstClauseOpt(eClauseInfo* value) { localMemberFirstClause_ = value; }

  // usedState marks the type used the first time; the other states are
  // stored as they are.
  virtual void setUsed(isUsedState state);
  void resetUsed(isUsedState state) { usageState_ = state; }
  isUsedState _getUsed() const { return usageState_; }

  List<attribute*> attributeList() const { return attributeList_; }
  void attributeList(List<attribute*> value) { attributeList_ = value; }
  bool isDelayed() const { return isDelayed_; }
  void isDelayed(bool value) { isDelayed_ = value; }
  // Setting it sets the browse flag too.
  bool isInternal() const { return isInternal_; }
  void isInternal(bool value) { isInternal_ = browse_isOverloadedOrInternalName_ = value; }
  bool browse_isOverloadedOrInternalName() const { return browse_isOverloadedOrInternalName_; }
  void browse_isOverloadedOrInternalName(bool value) { browse_isOverloadedOrInternalName_ = value; }
  bool sem_isLinked() const { return sem_isLinked_; }
  void sem_isLinked(bool value) { sem_isLinked_ = value; }
  eMemberKind memberKind() const { return memberKind_; }
  void memberKind(eMemberKind value) { memberKind_ = value; }

  // The reactions of the member's attributes, then of the owner scope's
  // retirement and deprecation, to a use at the use site.
  virtual void onUse(const eMemberDeclaration* member, const eBaseInfo& useSite, std::span<const attributeKind> ignored);
  // The check of one call that code generation emits: the member's
  // attributes, then, for an application of a member whose normalized type
  // is an arrow type, that type's argument attributes with the call's
  // arguments.
  void onGenerateUse(const eMemberDeclaration* member, const eTerm* usingTerm);
  // Not erroneous and not retired.
  virtual bool needs_onUse() const { return !errorFlag() && !isRetired(); }
  // The member's own deprecation, else the owner scope's; null when none.
  virtual attribute* _isDeprecated() const;
  virtual bool isRetired() const;
  bool isUsed_byAttribute() const;
  // The program-point attribute; null when none.
  attribute* _hasImplicitProgramPointArgument() const;
  // The kinds not reported for uses inside this member.
  virtual std::vector<attributeKind> ignoredAttributes_forOnUseCheck() const;

  // The member's attributes, then its predicate type's argument attributes.
  void initialAttributesSemantic(const eMemberDeclaration* member);
  // calculate: the attributes' calculation, then the argument attributes';
  // otherwise the argument attributes' post-semantics.
  void attributesSemantic(const eMemberDeclaration* member, bool calculate);

  // The end of a source file: the symbol and the first clause go.
  virtual void finish_compile1Source();

 private:
  Symbol name_;
  std::u16string_view originalName_;
  int32_t arity_;
  eScope* ownScope_;
  const eTypeExpression* type_;
  const eTypeExpression* originalType_;
  const eTypeExpression* normalizedType_ = nullptr;
  referedEntity* referedEntity_ = nullptr;
  bool isLocal_;
  List<attribute*> attributeList_;
  bool isDelayed_ = false;
  uint32_t recursionFlag_ = 0;
  eClauseInfo* localMemberFirstClause_ = nullptr;
  bool isInternal_ = false;
  bool browse_isOverloadedOrInternalName_ = false;
  bool sem_isLinked_ = false;
  eMemberKind memberKind_;
  isUsedState usageState_ = isUsedState::unknownState;
};

}  // namespace zrk::compiler
