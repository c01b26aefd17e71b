// The information of one flow of a declared property: the set property
// (input flow) is seen as a predicate of one argument, the get property
// (output flow) as a function of none returning the property's type. It
// holds that predicate view's arrow type, the predicate information that
// implements it (made on first demand), the arrow type of a predicate-typed
// value, and the link between the get and set information of a property.
#pragma once

#include <utility>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler {

class ePropertyInfo : public ePredicateInfo {
 public:
  // Arity 0; the flow (input or output) chooses the predicate view.
  ePropertyInfo(eTreeContext& ctx, const syntax::cursor& c, Symbol name, std::u16string_view originalName,
                eScope& ownScope, const eTypeExpression* type, const eFlow* flow, eMemberKind memberKind,
                List<attribute*> attributes = {});
  static ePropertyInfo* _new(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                             std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                             const eFlow* flow, eMemberKind memberKind, List<attribute*> attributes = {}) {
    return ctx.create<ePropertyInfo>(ctx, c, name, originalName, ownScope, type, flow, memberKind, attributes);
  }
  // A copy: the predicate copy, then copies of the predicate view's arrow
  // type, the implementing predicate (at the cursor given to
  // _new_copyWithCursor), its declaration, the native arrow type and the
  // get property of a set property; the flags are taken over.
  ePropertyInfo(eTreeContext& ctx, const ePropertyInfo& source, const syntax::cursor& c, bool newCursor);
  static ePropertyInfo* _new_copy(eTreeContext& ctx, const ePropertyInfo& source) {
    return ctx.create<ePropertyInfo>(ctx, source, source.getCursor(), false);
  }
  static ePropertyInfo* _new_copyWithCursor(eTreeContext& ctx, const ePropertyInfo& source,
                                            const syntax::cursor& c) {
    return ctx.create<ePropertyInfo>(ctx, source, c, true);
  }

  const eTypeExpression* _getPredicateArrowType() const { return predicateArrowType_; }
  // 0 for the get property, 1 for the set property.
  int32_t _getPredicateArity() const { return isReadOnly_ ? 0 : 1; }
  // Also retypes the implementing predicate when it exists.
  void resetPredicateArrowType(const eTypeExpression* type);
  // Made from this property on the first call, then the same object.
  ePredicateInfo* _getImplementationPredicateInfo();
  // Null (fails) before the first _getImplementationPredicateInfo.
  ePredicateInfo* _tryGetImplementationPredicateInfo() const { return implementation_; }
  // When the property needs a predicate declaration of its own (see
  // needsPredicateDeclaration): the implementing predicate, with the
  // property's member kind and owner scope, becomes a predicate declaration
  // that replaces the earlier one and is added to the owner scope.
  void createPredicateDeclaration_IfNeed();
  // Null (fails) while none was made.
  const eMemberDeclaration* _tryGetPredicateDeclaration() const { return predicateDeclaration_; }
  // An assignment to the property (the named term's
  // isFactVariableOrPropertyAssign) needs the set property, any other use
  // the get property.
  bool isPropertyForSelector(const eNamedTermInfo& info) const {
    return info.isFactVariableOrPropertyAssign() != isReadOnly_;
  }
  // The property's type, and whether it needs a box (a number wider than
  // 32 bits on x86 or a 4-byte float, itself or inside boxes); when it does,
  // the predicate view and the implementing predicate take the language's
  // own calling convention.
  std::pair<const eTypeExpression*, bool> box_GetMaybeUpdatedType();
  void setNativeArrowType(const eTypeExpression* type) { nativeArrowType_ = type; }
  const eTypeExpression* _tryGetNativeArrowType() const { return nativeArrowType_; }
  bool isReadOnly() const { return isReadOnly_; }
  ePropertyInfo* roPropertyOpt() const { return roProperty_; }
  void roPropertyOpt(ePropertyInfo* value) { roProperty_ = value; }
  bool inversedFlowPropertyExists() const { return inversedFlowPropertyExists_; }
  void inversedFlowPropertyExists(bool value) { inversedFlowPropertyExists_ = value; }

 private:
  void initiate(const eTypeExpression* type, const eFlow* flow);
  void copyData(const ePropertyInfo& source, const syntax::cursor* cursor);
  // Not erroneous, no declaration made for the owner scope yet, and not
  // implemented by a fact variable of the same name in the owner class
  // implementation.
  bool needsPredicateDeclaration() const;
  bool propertyTypeRequiresBoxing(const eTypeExpression* type) const;

  const eTypeExpression* predicateArrowType_ = nullptr;
  ePredicateInfo* implementation_ = nullptr;
  const eMemberDeclaration* predicateDeclaration_ = nullptr;
  const eTypeExpression* nativeArrowType_ = nullptr;
  bool isReadOnly_ = false;
  ePropertyInfo* roProperty_ = nullptr;
  bool inversedFlowPropertyExists_ = false;
};

}  // namespace zrk::compiler
